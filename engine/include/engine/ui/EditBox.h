#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

/// A single-line text field: a tap gives it the keyboard, typed text comes through TextInput, Backspace deletes,
/// Return ("Done") ends editing, and a tap elsewhere ends it too. The delegate hears every step.
class EditBox : public Widget, public TextInputTarget {
public:
    /// How many lines the field takes.
    enum class InputMode { ANY, SINGLE_LINE };
    /// What the keyboard's return key says.
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    /// Returns a field of `size` over the picture `backgroundFile` stretched to it (no background when missing).
    static EditBox* create(const Size& size, const std::string& backgroundFile);
    /// Returns a field of `size` over `background` stretched to it (may be null).
    static EditBox* create(const Size& size, Sprite* background);
    ~EditBox() override;

    /// Sets the text shown and edited (newlines are dropped).
    void setText(const std::string& text);
    /// Returns the text.
    const std::string& getText() const { return m_text; }
    /// Sets the text shown while the field is empty.
    void setPlaceHolder(const std::string& text);
    /// Returns the placeholder.
    const std::string& getPlaceHolder() const { return m_placeholder; }
    /// Sets the face and size of the text.
    void setFont(const std::string& font, float size);
    /// Sets the colour of the text.
    void setFontColor(const Color3B& color);
    /// Sets the colour of the text (the alpha is ignored).
    void setFontColor(const Color4B& color) { setFontColor(Color3B(color.r, color.g, color.b)); }
    /// Sets the face and size of the placeholder.
    void setPlaceholderFont(const std::string& font, float size);
    /// Sets the colour of the placeholder.
    void setPlaceholderFontColor(const Color3B& color);
    /// Sets the colour of the placeholder (the alpha is ignored).
    void setPlaceholderFontColor(const Color4B& color) {
        setPlaceholderFontColor(Color3B(color.r, color.g, color.b));
    }
    /// Limits the text to `length` characters (-1 = no limit).
    void setMaxLength(int length) { m_maxLength = length; }
    /// Shows the text as one bullet per character (passwords); the text itself is kept as typed.
    void setMasked(bool masked);
    /// Returns true when the text is shown masked.
    bool isMasked() const { return m_masked; }
    /// Sets the input mode.
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    /// Sets the return key's label.
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    /// Returns the return key's label.
    KeyboardReturnType getReturnType() const { return m_returnType; }
    /// Sets the object told about editing (not retained).
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    /// Returns the delegate.
    EditBoxDelegate* getDelegate() const { return m_delegate; }
    /// Gives the field the keyboard focus.
    void openKeyboard();
    /// Takes the keyboard focus away.
    void closeKeyboard();
    /// Returns true while the field has the focus.
    bool isEditing() const { return m_editing; }
    /// Returns the label showing the text or placeholder.
    Label* getDisplayLabel() const { return m_label; }

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void submit() override;
    void focusLost() override;
    std::string getInputText() const override { return m_text; }
    Rect getInputRect() const override;
    bool isInputMasked() const override { return m_masked; }
    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToFrame) override;

protected:
    EditBox() = default;
    bool initWith(const Size& size, Sprite* background);
    void onClicked() override;

private:
    void refresh();
    void finishEditing();

    Label* m_label = nullptr;
    std::string m_text;
    std::string m_placeholder;
    std::string m_font = "arial";
    float m_fontSize = 24;
    Color3B m_fontColor = Color3B::WHITE;
    std::string m_placeholderFont = "arial";
    float m_placeholderSize = 24;
    Color3B m_placeholderColor = Color3B::GRAY;
    int m_maxLength = -1;
    InputMode m_inputMode = InputMode::SINGLE_LINE;
    KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* m_delegate = nullptr;
    bool m_editing = false;
    bool m_masked = false;
    RefPtr<EventListenerKeyboard> m_keys;
    RefPtr<EventListenerTouchOneByOne> m_outside;
};

} // namespace engine
