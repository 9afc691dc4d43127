#include "engine/platform/TextInput.h"

#include "engine/text/TextShaper.h"

namespace engine {

TextInput& TextInput::getInstance() {
    static TextInput input;
    return input;
}

void TextInput::attach(TextInputTarget* target) {
    if (target == m_focused) return;
    TextInputTarget* previous = m_focused;
    m_focused = target;
    if (previous) previous->focusLost();
    if (m_activation && (previous == nullptr) != (target == nullptr)) m_activation(target != nullptr);
}

void TextInput::detach(TextInputTarget* target) {
    if (!target || target != m_focused) return;
    m_focused = nullptr;
    if (m_activation) m_activation(false);
}

bool TextInput::insertText(const std::string& text) {
    if (!m_focused) return false;
    m_focused->insertText(text);
    return true;
}

bool TextInput::deleteBackward() {
    if (!m_focused) return false;
    m_focused->deleteBackward();
    return true;
}

bool TextInput::replaceText(const std::string& text) {
    if (!m_focused) return false;
    const std::string old = m_focused->getInputText();
    // The longest shared start, in whole code points.
    size_t same = 0;
    while (same < old.size() && same < text.size()) {
        size_t next = same;
        TextShaper::decodeUtf8(old, next);
        if (next > text.size() || old.compare(same, next - same, text, same, next - same) != 0) break;
        same = next;
    }
    size_t stale = 0;
    for (size_t pos = same; pos < old.size(); ++stale)
        TextShaper::decodeUtf8(old, pos);
    for (size_t i = 0; i < stale && m_focused; ++i)
        m_focused->deleteBackward();
    if (m_focused && same < text.size()) m_focused->insertText(text.substr(same));
    return true;
}

void TextInput::dismiss() {
    attach(nullptr);
}

bool TextInput::submit() {
    if (!m_focused) return false;
    m_focused->submit();
    return true;
}

} // namespace engine
