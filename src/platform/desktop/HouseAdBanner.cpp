/*
 * Builds the banner's node tree once, in initBanner, and then waits for a press of the install
 * button. create hands the layer out only when initBanner succeeds. The layout runs left to right
 * from a cursor x that the icon pushes along, and the text gets the width left before an area kept
 * for the button. Icon, badge, title, description and button are each optional: one that cannot be
 * made is left out and the rest still shows.
 */
#include "platform/desktop/HouseAdBanner.h"

#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"

#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"

#include <algorithm>

using engine::Color4B;
using engine::Vec2;

HouseAdBanner* HouseAdBanner::create(const PromotionEntry& entry, engine::Texture* icon,
                                     std::function<void()> onOpenApp) {
    auto* banner = new HouseAdBanner();
    // A failed banner is not in the autorelease pool yet, so it is deleted by hand.
    if (!banner->initBanner(entry, icon, std::move(onOpenApp))) {
        delete banner;
        return nullptr;
    }
    banner->autorelease();
    return banner;
}

bool HouseAdBanner::initBanner(const PromotionEntry& entry, engine::Texture* icon, std::function<void()> onOpenApp) {
    if (!engine::Layer::init()) return false;
    m_onOpenApp = std::move(onOpenApp);
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    // A scale that is not positive falls back to 1, as every size below is multiplied by it.
    const float scale = m_fScale > 0.0f ? m_fScale : 1.0f;
    const float height = kHeight * scale;
    // The layer itself sits at the safe area's corner, so the children are placed from 0 and use
    // only its size.
    setPosition(safe.getMinX(), safe.getMinY());
    setContentSize(engine::Size(safe.size.width, height));

    auto* strip = engine::LayerColor::create(Color4B(250, 246, 236, 245), safe.size.width, height);
    addChild(strip, 0);
    auto* rule = engine::LayerColor::create(Color4B(232, 110, 40, 255), safe.size.width, 3.0f * scale);
    rule->setPosition(0.0f, height - 3.0f * scale);
    addChild(rule, 1);

    float x = 12.0f * scale;
    if (auto* picture = icon ? engine::Sprite::createWithTexture(icon) : nullptr) {
        const engine::Size size = picture->getContentSize();
        // Fits the longer side into the strip less 20 units: at scale 1 a 512 x 512 icon gets 76 /
        // 512, about 0.15. The floor of 1 prevents a division by zero.
        picture->setScale((height - 20.0f * scale) / std::max({size.width, size.height, 1.0f}));
        picture->setAnchorPoint(Vec2(0.0f, 0.5f));
        picture->setPosition(x, height / 2);
        addChild(picture, 1);
        // Read after setScale, because the bounding box gives the drawn width: a square icon at
        // scale 1 moves x from 12 to 102.
        x += picture->getBoundingBox().size.width + 14.0f * scale;
    }
    if (auto* badge = createLangTextLabel(LanguageTranslator::getInstance()->getTranslatorStringWithTag("AD"), 16.0f * scale,
                                          true, true)) {
        badge->setTextColor(Color4B(232, 110, 40, 255));
        badge->setAnchorPoint(Vec2(0.0f, 1.0f));
        badge->setPosition(x, height - 10.0f * scale);
        addChild(badge, 1);
    }
    // 190 units on the right stay free for the button, whose centre lies 95 from the edge. A 1000
    // wide area with a square icon at scale 1 leaves 1000 - 102 - 190 = 708.
    const float textWidth = std::max(40.0f, safe.size.width - x - 190.0f * scale);
    if (auto* title = engine::Label::createWithTTF(entry.title, kDisplayFont, 30.0f * scale,
                                                   engine::Size(textWidth, 0.0f))) {
        title->setTextColor(Color4B(92, 52, 30, 255));
        title->setAnchorPoint(Vec2(0.0f, 0.5f));
        title->setPosition(x, height * 0.55f);
        addChild(title, 1);
    }
    if (auto* desc = engine::Label::createWithSystemFont(entry.desc, kSystemFont, 18.0f * scale,
                                                         engine::Size(textWidth, 22.0f * scale))) {
        desc->setTextColor(Color4B(120, 90, 70, 255));
        desc->setAnchorPoint(Vec2(0.0f, 0.5f));
        desc->setPosition(x, height * 0.22f);
        addChild(desc, 1);
    }
    m_pInstallBtn = getButtonMade("medium_button.png", [this](engine::Ref*) {
        if (m_onOpenApp) m_onOpenApp();
    });
    if (m_pInstallBtn) {
        m_pInstallBtn->setScale(0.5f * scale);
        m_pInstallBtn->setPosition(safe.size.width - 95.0f * scale, height / 2);
        // The caption is a child of the button and shrinks with it, so it is laid out in the
        // button's unscaled units: size 40 shows as 20 at scale 1.
        const engine::Size button = m_pInstallBtn->getContentSize();
        if (auto* text = createLangTextLabel(LanguageTranslator::getInstance()->getTranslatorStringWithTag("Install"), 40.0f,
                                             true, true)) {
            // The cap at 1 lets a long translation shrink but never enlarges a short one.
            text->setScale(std::min(1.0f, getLabelFitFactor(text, button.width - 30.0f, button.height - 10.0f)));
            text->enableOutline(Color4B(53, 126, 32, 255), 3);
            text->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            text->setPosition(button.width / 2, button.height / 2 + 4.0f);
            m_pInstallBtn->addChild(text);
        }
        auto* menu = engine::Menu::create(m_pInstallBtn);
        menu->setPosition(Vec2::ZERO);
        addChild(menu, 2);
    }
    return true;
}
