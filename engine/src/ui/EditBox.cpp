#include "engine/ui/EditBox.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextShaper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kInset = 8.0f;

size_t codepointCount(const std::string& text) {
    size_t count = 0, pos = 0;
    while (pos < text.size()) {
        TextShaper::decodeUtf8(text, pos);
        ++count;
    }
    return count;
}

std::string singleLine(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}
} // namespace

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
    return create(size, backgroundFile.empty() ? nullptr : Sprite::create(backgroundFile));
}

EditBox* EditBox::create(const Size& size, Sprite* background) {
    auto* box = new EditBox();
    if (!box->init() || !box->initWith(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

EditBox::~EditBox() {
    TextInput::getInstance().detach(this);
}

bool EditBox::initWith(const Size& size, Sprite* background) {
    setContentSize(size);
    setTouchEnabled(true);
    if (background) {
        const Size picture = background->getContentSize();
        if (picture.width > 0 && picture.height > 0)
            background->setScale(size.width / picture.width, size.height / picture.height);
        background->setPosition(size.width / 2, size.height / 2);
        addChild(background, -1);
    }
    m_label =
        Label::createWithSystemFont("", m_font, m_fontSize, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (!m_label) return false;
    m_label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    m_label->setPosition(kInset, size.height / 2);
    addChild(m_label, 1);
    refresh();
    return true;
}

namespace {
// One bullet per character (code point), so the length shows but nothing of the text.
std::string maskOf(const std::string& text) {
    std::string mask;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) mask += "\xE2\x80\xA2";
    }
    return mask;
}
} // namespace

void EditBox::refresh() {
    const bool empty = m_text.empty();
    m_label->setSystemFontName(empty ? m_placeholderFont : m_font);
    m_label->setFontSize(empty ? m_placeholderSize : m_fontSize);
    m_label->setColor(empty ? m_placeholderColor : m_fontColor);
    m_label->setString(empty ? m_placeholder : m_masked ? maskOf(m_text) : m_text);
}

void EditBox::setMasked(bool masked) {
    if (masked == m_masked) return;
    m_masked = masked;
    refresh();
}

void EditBox::setText(const std::string& text) {
    std::string fresh = m_inputMode == InputMode::SINGLE_LINE ? singleLine(text) : text;
    if (fresh == m_text) return;
    m_text = std::move(fresh);
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void EditBox::setFont(const std::string& font, float size) {
    m_font = font;
    m_fontSize = size;
    refresh();
}

void EditBox::setFontColor(const Color3B& color) {
    m_fontColor = color;
    refresh();
}

void EditBox::setPlaceholderFont(const std::string& font, float size) {
    m_placeholderFont = font;
    m_placeholderSize = size;
    refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    m_placeholderColor = color;
    refresh();
}

void EditBox::onClicked() {
    openKeyboard();
}

void EditBox::openKeyboard() {
    if (m_editing) return;
    m_editing = true;
    TextInput::getInstance().attach(this);
    if (m_delegate) m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (!m_editing) return;
    TextInput::getInstance().detach(this);
    finishEditing();
}

void EditBox::finishEditing() {
    m_editing = false;
    if (m_delegate) m_delegate->editBoxEditingDidEnd(this);
}

void EditBox::focusLost() {
    if (m_editing) finishEditing();
}

Rect EditBox::getInputRect() const {
    const Vec2 a = convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = convertToWorldSpace(Vec2(getContentSize().width, getContentSize().height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void EditBox::insertText(const std::string& text) {
    if (!m_editing) return;
    std::string added = m_inputMode == InputMode::SINGLE_LINE ? singleLine(text) : text;
    if (added.empty()) return;
    if (m_maxLength >= 0) {
        const size_t room = static_cast<size_t>(m_maxLength) - std::min(codepointCount(m_text), size_t(m_maxLength));
        size_t pos = 0;
        for (size_t n = 0; n < room && pos < added.size(); ++n)
            TextShaper::decodeUtf8(added, pos);
        added.resize(pos);
        if (added.empty()) return;
    }
    m_text += added;
    refresh();
    if (m_delegate) m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::deleteBackward() {
    if (!m_editing || m_text.empty()) return;
    size_t cut = m_text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(m_text[cut]) & 0xC0) == 0x80)
        --cut;
    m_text.resize(cut);
    refresh();
    if (m_delegate) m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::submit() {
    if (!m_editing) return;
    RefPtr<EditBox> self(this); // the delegate may close the pop-up holding the box
    closeKeyboard();
    if (m_delegate) m_delegate->editBoxReturn(this);
}

void EditBox::onEnter() {
    Widget::onEnter();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!m_keys || !dispatcher->hasListener(m_keys.get())) {
        m_keys = EventListenerKeyboard::create();
        m_keys->onKeyPressed = [this](KeyCode code, Event*) {
            if (!m_editing) return;
            if (code == KeyCode::Enter) submit();
            if (code == KeyCode::Backspace) deleteBackward();
        };
        dispatcher->addEventListenerWithSceneGraphPriority(m_keys.get(), this);
    }
    if (!m_outside || !dispatcher->hasListener(m_outside.get())) {
        // Hears every touch without claiming it, so a tap anywhere else ends editing.
        m_outside = EventListenerTouchOneByOne::create();
        m_outside->onTouchBegan = [this](Touch* touch, Event*) {
            if (m_editing && !hitTest(touch->getLocation())) closeKeyboard();
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(m_outside.get(), -1);
    }
}

void EditBox::onExit() {
    closeKeyboard();
    if (m_outside) Director::getInstance()->getEventDispatcher()->removeEventListener(m_outside.get());
    Widget::onExit();
}

void EditBox::visit(Renderer& renderer, const AffineTransform& parentToFrame) {
    if (!isVisible()) return;
    const AffineTransform nodeToFrame = parentToFrame * getNodeToParentTransform();
    renderer.pushClipRect(nodeToFrame.applyToRect(Rect(Vec2::ZERO, getContentSize())));
    visitChildrenAndSelf(renderer, nodeToFrame);
    renderer.popClipRect();
}

} // namespace engine
