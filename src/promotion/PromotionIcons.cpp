#include "promotion/PromotionIcons.h"

#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "localisation/LanguageTranslator.h"
#include "popups/ButtonFactory.h"
#include "promotion/PromotionServer.h"

#include <algorithm>

using engine::Vec2;

namespace {
// The window sits a little above the button's centre, inside its frame.
constexpr float kWindowRise = 5.5f;

engine::Sprite* fitted(engine::Texture* icon, float side) {
    engine::Sprite* sprite = icon ? engine::Sprite::createWithTexture(icon) : engine::Sprite::create("pixel.png");
    if (!sprite) return nullptr;
    const engine::Size size = sprite->getContentSize();
    sprite->setScale(side / std::max({size.width, size.height, 1.0f}));
    if (!icon) sprite->setColor(engine::Color3B(134, 235, 20));
    return sprite;
}
} // namespace

engine::Texture* PromotionIcons::loadCachedIcon(const std::string& fileName) {
    engine::Image image;
    if (!image.initWithImageFile(PromotionServer::writablePath(fileName))) return nullptr;
    if (image.getWidth() > PromotionServer::kMaxIconSide || image.getHeight() > PromotionServer::kMaxIconSide) {
        return nullptr;
    }
    return engine::Texture::createWithImage(image);
}

bool PromotionIcons::hasCachedIcon(const std::string& fileName) {
    return engine::FileUtils::getInstance()->isFileExist(PromotionServer::writablePath(fileName));
}

engine::Node* PromotionIcons::createIconWindow(engine::Texture* icon) {
    auto* stencil = engine::DrawNode::create();
    stencil->drawSolidCircle(Vec2::ZERO, kWindowRadius, 0.0f, 32, engine::Color4F(1, 1, 1, 1));
    auto* window = engine::ClippingNode::create(stencil);
    window->setName(WINDOW_NAME);
    if (auto* sprite = fitted(icon, kWindowRadius * 2.0f)) {
        if (icon) sprite->setOpacity(220);
        window->addChild(sprite);
    }
    return window;
}

engine::MenuItemSprite* PromotionIcons::createStripButton(int tag, engine::Texture* icon,
                                                          const std::function<void(engine::Ref*)>& callback) {
    engine::MenuItemSprite* button = getButtonMade("more-games-button.png", callback);
    if (!button) return nullptr;
    button->setTag(tag);
    const engine::Size size = button->getContentSize();
    replaceIconWindow(button, icon);
    if (auto* badge = engine::Sprite::create("gift_countBg.png")) {
        constexpr float kBadgeScale = 0.7f;
        badge->setColor(engine::Color3B(230, 40, 40));
        badge->setScale(kBadgeScale);
        badge->setPosition(size.width * 0.78f, size.height * 0.92f);
        button->addChild(badge, 3);
        const std::string ad = LanguageTranslator::getInstance()->getTranslatorStringWithTag("AD");
        // Sized for the badge's scale, so the word is drawn at a readable size.
        auto* label = me_Language == "ENGLISH" ? createDisplayFontLabel("Ad", 25.0f / kBadgeScale)
                                               : createLangTextLabel(ad, 20.0f / kBadgeScale, false, true);
        if (label) {
            label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            const engine::Size pill = badge->getContentSize();
            label->setScale(getLabelFitFactor(label, pill.width - 16.0f, pill.height - 4.0f));
            // A word too long for the pill at a readable size makes the pill longer ("விளம்பரம்" spilt out).
            const float stretch = std::max(1.0f, (label->getBoundingBox().size.width + 16.0f) / pill.width);
            badge->setScaleX(kBadgeScale * stretch);
            label->setScaleX(label->getScaleX() / stretch);
            label->setPosition(pill.width / 2, pill.height / 2);
            badge->addChild(label);
        }
    }
    return button;
}

void PromotionIcons::replaceIconWindow(engine::MenuItemSprite* button, engine::Texture* icon) {
    if (!button) return;
    button->removeChildByName(WINDOW_NAME);
    const engine::Size size = button->getContentSize();
    engine::Node* window = createIconWindow(icon);
    window->setPosition(size.width / 2, size.height / 2 + kWindowRise);
    // The window fills the button's round face and leaves its rim showing.
    window->setScale(size.width * 0.45f / kWindowRadius);
    button->addChild(window, 1);
}

engine::MenuItemSprite* PromotionIcons::createIconButton(engine::Texture* icon, float side,
                                                         const std::function<void(engine::Ref*)>& callback) {
    engine::Sprite* normal = fitted(icon, side);
    engine::Sprite* pressed = fitted(icon, side);
    if (!normal || !pressed) return nullptr;
    pressed->setOpacity(150);
    // A holder of the fitted size, so the button's touch area is the picture's.
    auto* normalHolder = engine::Node::create();
    auto* pressedHolder = engine::Node::create();
    for (auto [holder, sprite] : {std::pair{normalHolder, normal}, std::pair{pressedHolder, pressed}}) {
        holder->setContentSize(engine::Size(side, side));
        sprite->setPosition(side / 2, side / 2);
        holder->addChild(sprite);
    }
    return engine::MenuItemSprite::create(normalHolder, pressedHolder,
                                          [callback](engine::Ref* sender) { if (callback) callback(sender); });
}
