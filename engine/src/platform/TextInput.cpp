#include "engine/platform/TextInput.h"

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

bool TextInput::submit() {
    if (!m_focused) return false;
    m_focused->submit();
    return true;
}

} // namespace engine
