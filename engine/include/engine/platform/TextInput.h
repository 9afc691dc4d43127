#pragma once

#include <functional>
#include <string>

namespace engine {

/// Something that can take typed text while it has the keyboard focus (an edit box).
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    /// Receives typed text (UTF-8).
    virtual void insertText(const std::string& text) = 0;
    /// Deletes the character before the caret.
    virtual void deleteBackward() = 0;
    /// Receives the return key.
    virtual void submit() = 0;
    /// Told that another target took the focus (or the focus was dropped).
    virtual void focusLost() = 0;
};

/// Routes keyboard text to the one target that has the focus, and tells the host when to show its text input.
class TextInput {
public:
    /// Returns the process-wide router.
    static TextInput& getInstance();

    /// Gives the focus to `target` (the previous target hears focusLost).
    void attach(TextInputTarget* target);
    /// Drops the focus when `target` has it (the target does not hear focusLost).
    void detach(TextInputTarget* target);
    /// Returns the focused target, or null.
    TextInputTarget* focused() const { return m_focused; }
    /// Hands typed text to the focused target; returns false when there is none.
    bool insertText(const std::string& text);
    /// Hands a backspace to the focused target; returns false when there is none.
    bool deleteBackward();
    /// Hands the return key to the focused target; returns false when there is none.
    bool submit();
    /// Sets the function the host uses to start (true) or stop (false) its text input when focus comes or goes.
    void setActivationHandler(std::function<void(bool)> handler) { m_activation = std::move(handler); }

private:
    TextInput() = default;
    TextInputTarget* m_focused = nullptr;
    std::function<void(bool)> m_activation;
};

} // namespace engine
