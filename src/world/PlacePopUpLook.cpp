#include "world/PlacePopUpLook.h"

#include "popups/ButtonFactory.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpFrame.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace PlacePopUpLook {

engine::Rect addBackground(engine::Node* popUp, bool withTop, float extraScale) {
    engine::Size size(720.0f, 940.0f);
    if (auto* bg = engine::Sprite::create("PopUp_Bg.png")) {
        bg->setScale(bg->getScale() + extraScale);
        bg->setColor(ComfortSettings::getPanelTint());
        popUp->addChild(bg, 0);
        size = bg->getBoundingBox().size;
    }
    const engine::Rect rect(-size.width / 2, -size.height / 2, size.width, size.height);
    if (withTop) {
        if (auto* top = engine::Sprite::create("PopUp_Top.png")) {
            top->setPosition(0.0f, rect.getMaxY());
            popUp->addChild(top, 1);
        }
    }
    return rect;
}

void style(engine::Label* label, const engine::Color4B& text, const engine::Color4B& outline, int width) {
    if (!label) return;
    label->setTextColor(text);
    if (width > 0) label->enableOutline(outline, width);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
}

engine::MenuItemSprite* makeButton(engine::Label* caption, const std::function<void(engine::Ref*)>& callback) {
    auto* button = getButtonMade("empty_smallButton.png", callback);
    if (!button) return nullptr;
    if (caption) {
        // Styled, fitted and placed as every text button's label is.
        caption->setName("label");
        caption->enableOutline(engine::Color4B(53, 126, 32, 255), 2);
        button->addChild(caption, 1);
        setButtonText(button, caption->getString());
    }
    return button;
}

void addBottomButton(engine::Node* popUp, engine::MenuItemSprite* button, const engine::Rect& bg) {
    if (!button) return;
    button->setTag(1);
    button->setPosition(0.0f, bg.getMinY() + 110.0f);
    auto* menu = engine::Menu::create(button);
    menu->setPosition(engine::Vec2::ZERO);
    popUp->addChild(menu, 3);
}

} // namespace PlacePopUpLook
