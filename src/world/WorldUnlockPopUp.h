#pragma once

#include "popups/PopUp.h"

#include <string>

namespace engine {
class Label;
class MenuItemSprite;
}

/// Announces the country the player has just unlocked, or the end of the journey once every country is complete,
/// and sends the player to the country picker.
class WorldUnlockPopUp : public PopUp {
public:
    /// Builds the whole pop-up; `closeCallback` is the manager's.
    explicit WorldUnlockPopUp(std::function<void()> closeCallback);

    /// Tag 1 leaves "Check_Out", tag 0 "close".
    void OnButtonPressed(engine::Ref* sender) override;
    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);
    /// Makes the pop-up's green button with the text of `tag`.
    engine::MenuItemSprite* getButtonMade(const std::string& tag, float fontSize);

    /// Returns the Check-out button.
    engine::MenuItemSprite* getCheckOutButton() const { return m_pCheckOutBtn; }
    /// Returns the English name of the country announced (empty at the end of the journey).
    const std::string& getCountry() const { return m_strCountry; }
    /// Returns true when the pop-up announces the end of the journey.
    bool isJourneyComplete() const { return m_bJourneyComplete; }

private:
    engine::MenuItemSprite* m_pCheckOutBtn = nullptr;
    std::string m_strCountry;
    bool m_bJourneyComplete = false;
};
