#pragma once

#include "online/SignInPlugin.h"
#include "popups/PopUp.h"

#include "engine/ui/EditBoxDelegate.h"

#include <string>

namespace engine {
class EditBox;
class Label;
class MenuItemSprite;
} // namespace engine

/// The sign-in form of a Lexavo account: name and password, "Sign in" or "Create account", and a line that says
/// what went wrong. Signing in closes it; closing it otherwise ends the login as failed.
class SignInPopUp : public PopUp, public engine::EditBoxDelegate {
public:
    /// Longest name the server accepts.
    static constexpr int kMaxNameLength = 32;
    /// Longest password the form takes.
    static constexpr int kMaxPasswordLength = 128;

    /// Builds the form; `closeCallback` is the manager's.
    explicit SignInPopUp(std::function<void()> closeCallback);

    void OnButtonPressed(engine::Ref* sender) override;

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);
    /// Sends the name and password, to sign in or (with `create`) to make the account first.
    void submit(bool create);

    /// Returns the name field.
    engine::EditBox* getNameBox() const { return m_pName; }
    /// Returns the password field.
    engine::EditBox* getPasswordBox() const { return m_pPassword; }
    /// Returns the tag of the message on show (empty when none).
    const std::string& getMessageTag() const { return m_strMessageTag; }
    /// Returns true while an answer is awaited.
    bool isWaiting() const { return m_bWaiting; }
    /// Returns the sign-in button.
    engine::MenuItemSprite* getSignInButton() const { return m_pSignInBtn; }
    /// Returns the create-account button.
    engine::MenuItemSprite* getCreateButton() const { return m_pCreateBtn; }

    /// Returns the message tag shown for an outcome (empty for success).
    static const char* messageTagFor(SignInPlugin::Outcome outcome);

    void editBoxReturn(engine::EditBox* box) override;

private:
    engine::EditBox* addField(const char* labelTag, float y, bool masked);
    engine::MenuItemSprite* addButton(const char* tag, float x, float y, bool create);
    void showMessage(const std::string& tag);
    void finish(SignInPlugin::Outcome outcome);

    engine::Rect m_frame;
    engine::EditBox* m_pName = nullptr;
    engine::EditBox* m_pPassword = nullptr;
    engine::Label* m_pMessage = nullptr;
    engine::MenuItemSprite* m_pSignInBtn = nullptr;
    engine::MenuItemSprite* m_pCreateBtn = nullptr;
    engine::Node* m_pMenu = nullptr;
    std::string m_strMessageTag;
    bool m_bWaiting = false;
    bool m_bSignedIn = false;
};
