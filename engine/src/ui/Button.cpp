/*
 * Shows a push button as up to three stacked pictures with an optional title label on top. Loading
 * pictures sets the button's size and centres the parts, and showState() then decides which
 * picture is visible from the bright flag and the press state. Title setters create the label on
 * first use, and setTitleLabel() is the one place where it is swapped.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::Button() {
    setTouchEnabled(true);
}

Button* Button::create() {
    auto* button = new Button();
    button->init();
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage) {
    auto* button = new Button();
    // The button is not yet in the autorelease pool here, so a failure has to delete it directly.
    if (!button->init() || !button->loadTextures(normalImage, selectedImage, disableImage)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

// The previous picture goes first, so an empty name or a failed load leaves the slot empty. The
// caller must store the result over its old pointer.
Sprite* Button::makePicture(const std::string& file, Sprite* previous) {
    if (previous) previous->removeFromParent();
    Sprite* picture = file.empty() ? nullptr : Sprite::create(file);
    if (picture) addChild(picture, -1);
    return picture;
}

bool Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled) {
    // Loaded before anything is replaced, so a failure leaves the current pictures and size as
    // they were.
    Sprite* picture = Sprite::create(normal);
    if (!picture) return false;
    if (m_normal) m_normal->removeFromParent();
    m_normal = picture;
    addChild(m_normal, -1);
    m_pressed = makePicture(selected, m_pressed);
    m_disabled = makePicture(disabled, m_disabled);
    setContentSize(m_normal->getContentSize());
    for (Sprite* s : {m_normal, m_pressed, m_disabled})
        if (s) s->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    if (m_title) m_title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    showState(false);
    return true;
}

void Button::setTitleText(const std::string& text) {
    if (!m_title)
        setTitleLabel(
            Label::createWithSystemFont(text, "arial", 24, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::CENTER));
    else
        m_title->setString(text);
}

std::string Button::getTitleText() const {
    return m_title ? m_title->getString() : std::string();
}

void Button::setTitleFontName(const std::string& font) {
    // An empty title gives the style a label to live on. Creating that label can fail, hence the
    // second check.
    if (!m_title) setTitleText("");
    if (!m_title) return;
    // The TTF label is a new object, so text, size and colour are carried over by hand. If it
    // can't be made, the name is tried as a system font on the existing label.
    if (Label* fresh = Label::createWithTTF(m_title->getString(), font, m_title->getFontSize())) {
        fresh->setColor(m_title->getColor());
        setTitleLabel(fresh);
    } else {
        m_title->setSystemFontName(font);
    }
}

void Button::setTitleFontSize(float size) {
    if (!m_title) setTitleText("");
    if (m_title) m_title->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return m_title ? m_title->getFontSize() : 0.0f;
}

void Button::setTitleColor(const Color3B& color) {
    if (!m_title) setTitleText("");
    if (m_title) m_title->setColor(color);
}

void Button::setTitleLabel(Label* label) {
    // Without this check, setting the current label again would remove it from the button first.
    // Null clears the title.
    if (label == m_title) return;
    if (m_title) m_title->removeFromParent();
    m_title = label;
    if (!m_title) return;
    m_title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(m_title, 1);
}

void Button::setBright(bool bright) {
    m_bright = bright;
    showState(false);
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    // Enabling or disabling also overwrites the look chosen through setBright(), which changes the
    // picture alone.
    m_bright = enabled;
    showState(false);
}

// Just one state wins: disabled before pressed, pressed before normal. A state without a picture
// falls back to the normal one, so the button doesn't vanish.
void Button::showState(bool pressed) {
    const bool dim = !m_bright && m_disabled;
    const bool down = pressed && m_pressed && !dim;
    if (m_normal) m_normal->setVisible(!dim && !down);
    if (m_pressed) m_pressed->setVisible(down);
    if (m_disabled) m_disabled->setVisible(dim);
}

void Button::onPressStateChanged(bool pressed) {
    showState(pressed);
    if (!m_zoomOnPress) return;
    // The pictures and title zoom about the centre; the button's own scale stays the caller's.
    const float scale = pressed ? 1.0f + m_zoomScale : 1.0f;
    for (Node* child : getChildren()) {
        // Children added by others keep their own scale. With m_zoomScale at 0.1 the parts go to
        // 1.1 and return to 1.
        if (child == m_title || child == m_normal || child == m_pressed || child == m_disabled) child->setScale(scale);
    }
}

} // namespace engine
