#include "popups/PopUpFrame.h"

#include <algorithm>

#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUp.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Vec2;

namespace {
// The picture sizes, used when a picture is missing so that the layout still holds together.
constexpr float kBgWidth = 720.0f, kBgHeight = 940.0f, kTopHeight = 150.0f;
// Frames are drawn at nine tenths of the picture's width, like the level-complete pop-up, so that on a phone the
// frame and its close button keep a margin from the screen's edges.
constexpr float kFrameWidthScale = 0.9f;
// The text outline matches the button's colour: green buttons by default, the orange and blue ones their own.
engine::Color4B outlineForPicture(const std::string& picture) {
    if (picture == "medium_button.png" || picture == "large_button_1.png") return {194, 82, 12, 255};
    if (picture == "small_button.png") return {18, 119, 154, 255};
    return PopUpColours::kButtonOutline;
}

} // namespace

PopUpFrame buildPopUpFrame(engine::Node* popUp, const std::string& titleTag, float titleSize, float height,
                           float centreY) {
    PopUpFrame frame;
    frame.bg = engine::Sprite::create("PopUp_Bg.png");
    engine::Size size(kBgWidth * kFrameWidthScale, height > 0 ? height : kBgHeight * kFrameWidthScale);
    if (frame.bg) {
        const engine::Size picture = frame.bg->getContentSize();
        frame.bg->setScale(kFrameWidthScale);
        frame.bg->setColor(ComfortSettings::getPanelTint());
        if (height > 0 && picture.height > 0) frame.bg->setScaleY(height / picture.height);
        frame.bg->setPosition(0.0f, centreY);
        popUp->addChild(frame.bg, 1);
        size = frame.bg->getBoundingBox().size;
    }
    frame.bgRect = engine::Rect(-size.width / 2, centreY - size.height / 2, size.width, size.height);
    // The header hangs a little into the frame, so that its ribbon ends rest on the frame's rim.
    const float headerY = frame.bgRect.getMaxY() - 10.0f;
    frame.top = addSpriteAt(popUp, "PopUp_Top.png", Vec2(0.0f, headerY), 2);
    const float topHeight = frame.top ? frame.top->getBoundingBox().size.height : kTopHeight;
    frame.headerBottom = headerY - topHeight / 2;
    frame.title = createLangLabel(titleTag, titleSize);
    if (frame.title) {
        styleLabel(frame.title, PopUpColours::kTitle, PopUpColours::kTitleOutline, 3);
        centreLabel(frame.title);
        const float topWidth = frame.top ? frame.top->getBoundingBox().size.width : size.width;
        fitHeaderTitle(frame.title, frame.bgRect, topWidth, topHeight);
        // The header's face sits a little above its middle (its lower part is the ribbon's shadow).
        frame.title->setPosition(0.0f, headerY + 8.0f);
        popUp->addChild(frame.title, 3);
    }
    return frame;
}

void styleLabel(engine::Label* label, const engine::Color4B& text, const engine::Color4B& outline, int width) {
    if (!label) return;
    label->setTextColor(text);
    if (width > 0) label->enableOutline(outline, width);
}

void centreLabel(engine::Label* label) {
    if (!label) return;
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

void fitLabel(engine::Label* label, float maxWidth, float maxHeight, FitWrap wrap) {
    if (!label) return;
    // The room is in the parent's units: a label already drawn larger or smaller than its font needs more or less.
    const float scale = label->getScale() > 0.0f ? label->getScale() : 1.0f;
    const float width = maxWidth / scale, height = maxHeight / scale;
    wrapLabelToFit(label, width, height, wrap);
    reflowToHeight(label, height);
    keepWordsWhole(label);
    const float factor = getLabelFitFactor(label, width, height);
    if (factor < 1.0f) label->setScale(scale * factor);
}

float getWidthBesideClose(const engine::Rect& bgRect) {
    // Every close button sits within this much of the frame's right edge (outlines and bold ink included).
    constexpr float kCloseRoom = 112.0f;
    return 2.0f * std::max(bgRect.getMaxX() - kCloseRoom, 0.0f);
}

void fitHeaderTitle(engine::Label* title, const engine::Rect& bgRect, float headerWidth, float headerHeight) {
    fitLabel(title, std::min(headerWidth - 110.0f, getWidthBesideClose(bgRect)), headerHeight - 40.0f);
}

float placeMessage(engine::Node* parent, engine::Label* label, float top, float width, float maxHeight) {
    if (!label) return 0.0f;
    label->setDimensions(width, 0.0f);
    centreLabel(label);
    fitLabel(label, width + 20.0f, maxHeight);
    const float height = label->getBoundingBox().size.height;
    label->setPosition(0.0f, top - height / 2);
    parent->addChild(label, 3);
    return height;
}

bool isCloseTag(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return !node || node->getTag() == 0;
}

Vec2 getPositionIn(const engine::Node* space, const engine::Node* node) {
    if (!node || !space) return Vec2::ZERO;
    const engine::Node* parent = node->getParent();
    return space->convertToNodeSpace(parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition());
}

engine::Sprite* addSpriteAt(engine::Node* parent, const std::string& file, const Vec2& position, int z) {
    auto* sprite = engine::Sprite::create(file);
    if (!sprite || !parent) return sprite;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Menu* addPopUpMenu(engine::Node* parent, int z) {
    auto* menu = engine::Menu::create();
    menu->setPosition(Vec2::ZERO);
    parent->addChild(menu, z);
    return menu;
}

engine::MenuItemSprite* makeTextButton(const std::string& picture, const std::string& tag, float fontSize,
                                       const std::function<void(engine::Ref*)>& callback,
                                       const std::string& labelName) {
    auto* button = getButtonMade(picture, callback);
    if (!button) return nullptr;
    auto* label = createLangLabel(tag, fontSize);
    if (label) {
        label->setName(labelName);
        label->enableOutline(outlineForPicture(picture), 2);
        button->addChild(label, 1);
        setButtonText(button, label->getString(), labelName);
    }
    return button;
}

void setButtonText(engine::MenuItemSprite* button, const std::string& text, const std::string& labelName) {
    auto* label = button ? button->getChildByName<engine::Label>(labelName) : nullptr;
    if (!label) return;
    label->setString(text);
    label->setScale(1.0f);
    const bool outlined = label->getOutlineSize() > 0;
    styleLabel(label, PopUpColours::kWhite, outlined ? label->getEffectColor() : PopUpColours::kButtonOutline, 2);
    centreLabel(label);
    const engine::Size size = button->getContentSize();
    label->setDimensions(0.0f, 0.0f);
    // A button with an icon on its face ("Icon") writes its text in the room left of it; a text that cannot be
    // read there takes the whole face and the icon goes.
    float left = 20.0f, right = size.width - 20.0f;
    auto* icon = button->getChildByName<engine::Node>("Icon");
    if (icon) icon->setVisible(true);
    if (icon) {
        left = 30.0f; // the ink of a text squeezed beside an icon reaches past its box
        right = std::min(right, icon->getBoundingBox().getMinX() - 6.0f);
    }
    const float scale = label->getScale();
    fitLabel(label, right - left, size.height - 24.0f, FitWrap::Always);
    if (icon && label->getBoundingBox().size.width > right - left + 1.0f) {
        icon->setVisible(false);
        left = 20.0f;
        right = size.width - 20.0f;
        label->setDimensions(0.0f, 0.0f);
        label->setScale(scale);
        fitLabel(label, right - left, size.height - 24.0f, FitWrap::Always);
    }
    // Two lines at a readable size may reach into the face's margins before the text leaves the button.
    if (label->getBoundingBox().size.width > right - left + 1.0f) {
        label->setDimensions(0.0f, 0.0f);
        label->setScale(scale);
        fitLabel(label, right - left, size.height - 12.0f, FitWrap::Always);
    }
    // Still too wide at the legible size on one line: its words go onto lines of the whole face (past the
    // margins, but within the button) rather than out of the button.
    if (label->getBoundingBox().size.width > right - left + 1.0f) {
        if (icon) icon->setVisible(false);
        left = 8.0f;
        right = size.width - 8.0f;
        label->setScale(scale);
        label->setDimensions((right - left) / scale, 0.0f);
        fitLabel(label, right - left, size.height - 4.0f, FitWrap::Always);
        if (label->getStringNumLines() < 2) label->setDimensions(0.0f, 0.0f);
    }
    // Above the middle: the lower part of every button picture is its shadow.
    label->setPosition((left + right) / 2, size.height / 2 + 4.0f);
}

engine::MenuItemSprite* addCloseButton(engine::Menu* menu, const engine::Rect& bgRect,
                                       const std::function<void(engine::Ref*)>& callback) {
    auto* button = getButtonMade("close_button.png", callback);
    if (!button) return nullptr;
    button->setTag(0);
    button->setName(PopUp::kCloseButtonName);
    // On the frame's corner, beside the header's face, so it never covers the title.
    button->setPosition(bgRect.getMaxX() - 40.0f, bgRect.getMaxY() - 40.0f);
    if (menu) menu->addChild(button);
    return button;
}

void styleOnPanel(engine::Label* label) {
    styleLabel(label, ComfortSettings::getPanelTextColour(), PopUpColours::kWhite, 2);
}

void setButtonActive(engine::MenuItemSprite* button, bool active) {
    if (!button) return;
    // The disabled picture is already at half opacity; the text on it follows.
    button->setEnabled(active);
    for (engine::Node* child : button->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) label->setOpacity(active ? 255 : 150);
}
