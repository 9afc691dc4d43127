#pragma once

#include "popups/PopUp.h"

#include <string>

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

/// Says what signing in brings. While the player is signed in it also offers the sign-out, which forgets the
/// session on this computer (local progress stays).
class FacebookInfoPopUp : public PopUp {
public:
    /// Builds the pop-up; `closeCallback` is the manager's.
    explicit FacebookInfoPopUp(std::function<void()> closeCallback);

    void OnButtonPressed(engine::Ref* sender) override;

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);
    /// Returns the sign-out button, or null when signed out.
    engine::MenuItemSprite* getSignOutButton() const { return m_pSignOutBtn; }

private:
    engine::MenuItemSprite* m_pSignOutBtn = nullptr;
};
