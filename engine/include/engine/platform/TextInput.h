#pragma once

#include "engine/base/Types.h"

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
    /// Returns the text as edited so far, for a host that shows an input of its own over the target.
    virtual std::string getInputText() const { return {}; }
    /// Returns where the target shows, in the game's design coordinates (empty when it does not say).
    virtual Rect getInputRect() const { return Rect(); }
    /// Returns true when the text is a secret, shown masked.
    virtual bool isInputMasked() const { return false; }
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
    /// Makes the focused target's text `text` as a player would: backspaces to where the two differ, then types
    /// the rest, so the target's own limits and checks hold. Returns false when no target has the focus.
    bool replaceText(const std::string& text);
    /// Takes the focus away from the target that has it (it hears focusLost), as a tap elsewhere would.
    void dismiss();
    /// Sets the function the host uses to start (true) or stop (false) its text input when focus comes or goes.
    void setActivationHandler(std::function<void(bool)> handler) { m_activation = std::move(handler); }

private:
    TextInput() = default;
    TextInputTarget* m_focused = nullptr;
    std::function<void(bool)> m_activation;
};

} // namespace engine
