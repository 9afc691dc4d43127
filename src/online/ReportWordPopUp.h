#pragma once

#include "popups/PopUp.h"

#include "engine/ui/EditBoxDelegate.h"

#include <string>

namespace engine {
class EditBox;
class MenuItemSprite;
} // namespace engine

/// The word report: one line of text sent with the level's letters as the analytics event "reportword".
class ReportWordPopUp : public PopUp, public engine::EditBoxDelegate {
public:
    /// The tag of the text shown while the field is empty.
    static constexpr const char* kPlaceholder = "Enter Words Here";
    /// Seconds from sending until the thanks and the close.
    static constexpr float kThanksDelay = 0.8f;

    /// Builds the form; `closeCallback` is the manager's.
    explicit ReportWordPopUp(std::function<void()> closeCallback);
    ~ReportWordPopUp() override;

    /// The close button (tag 0) closes with "close".
    void OnButtonPressed(engine::Ref* sender) override;
    /// Send: refuses an empty text or a missing network with a toast, else sends once and closes 0.8 s later.
    void sendButtonCallBack();
    /// With `success`, thanks the player and closes with "close"; otherwise does nothing.
    void closePopUpOnReportSuccess(bool success);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    /// A non-empty text becomes the text to send; erasing everything keeps the last one.
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    /// Puts the placeholder back.
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    /// Returns the text that send would report.
    const std::string& getEnteredText() const { return m_strEnteredText; }
    engine::EditBox* getEditBox() const { return m_pEditBox; }
    engine::MenuItemSprite* getSendButton() const { return m_pSendBtn; }

private:
    std::string m_strEnteredText;
    engine::EditBox* m_pEditBox = nullptr;
    engine::MenuItemSprite* m_pSendBtn = nullptr;
    bool m_bSent = false;
};
