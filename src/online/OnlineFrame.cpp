/*
 * Builds the parts that online pop-ups have in common and hands back the geometry their own layout
 * starts from. build places the background and, for a titled frame, the header and title, then
 * returns a rectangle centred on the parent's origin. addCloseButton takes that rectangle to find
 * the corner, and the menu it returns can carry further buttons. The label helpers colour their
 * text through style.
 */
#include "online/OnlineFrame.h"

#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUp.h"
#include "popups/PopUpFrame.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Color4B;
using engine::Vec2;

namespace {
// The frame is drawn a little smaller than its picture, as every pop-up's is.
constexpr float kFrameScale = 0.9f;
const Color4B kTitleFill(255, 244, 55, 255);
const Color4B kTitleOutline(196, 56, 63, 255);
} // namespace

void OnlineFrame::style(engine::Label* label, const Color4B& fill, const Color4B& outline, int width) {
    styleLabel(label, fill, outline, width);
}

engine::Rect OnlineFrame::build(engine::Node* parent, const std::string& titleTag) {
    // Stands in when the background picture can't be loaded: 720 x 940 at 0.9 gives 648 x 846, so
    // the returned frame runs from -324 to 324 across and from -423 to 423 upwards.
    engine::Size size(720.0f * kFrameScale, 940.0f * kFrameScale);
    if (auto* bg = engine::Sprite::create("PopUp_Bg.png")) {
        bg->setScale(kFrameScale);
        parent->addChild(bg);
        size = bg->getBoundingBox().size;
    }
    const engine::Rect frame(-size.width / 2, -size.height / 2, size.width, size.height);
    if (titleTag.empty()) return frame;
    engine::Size header(size.width, 150.0f);
    if (auto* top = engine::Sprite::create("PopUp_Top.png")) {
        top->setPosition(0.0f, frame.getMaxY());
        // Header at 1, title at 2 and the close menu at 3 stack in that order, so the title stays
        // readable over the header picture.
        parent->addChild(top, 1);
        header = top->getBoundingBox().size;
    }
    if (auto* title = createLangLabel(titleTag, 50.0f)) {
        style(title, kTitleFill, kTitleOutline, 3);
        title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        fitHeaderTitle(title, frame, header.width, header.height);
        title->setPosition(0.0f, frame.getMaxY());
        parent->addChild(title, 2);
    }
    return frame;
}

engine::Menu* OnlineFrame::addCloseButton(engine::Node* parent, const engine::Rect& frame,
                                         const std::function<void(engine::Ref*)>& pressed) {
    auto* menu = engine::Menu::create();
    menu->setPosition(Vec2::ZERO);
    parent->addChild(menu, 3);
    if (auto* close = getButtonMade("close_button.png", pressed)) {
        close->setTag(0);
        close->setName(PopUp::kCloseButtonName);
        const engine::Size size = close->getContentSize();
        // Leaves a gap of 10 to both frame edges: a 60 wide button in a 648 wide frame gets x =
        // 324 - 10 - 30 = 284.
        close->setPosition(frame.getMaxX() - 10.0f - size.width / 2, frame.getMaxY() - 10.0f - size.height / 2);
        menu->addChild(close);
    }
    return menu;
}

engine::Label* OnlineFrame::displayLabel(const std::string& text, float size, const Color4B& fill,
                                        const Color4B& outline, int outlineWidth) {
    auto* label = createDisplayFontLabel(text, size);
    style(label, fill, outline, outlineWidth);
    return label;
}

engine::Label* OnlineFrame::nameLabel(const std::string& text, float size, const Color4B& fill) {
    auto* label = engine::Label::createWithSystemFont(text, kSystemFont, size);
    style(label, fill, {}, 0);
    return label;
}
