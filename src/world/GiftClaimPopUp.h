#pragma once

#include "popups/PopUp.h"

#include <string>

namespace engine {
class Label;
class MenuItemSprite;
class Node;
}

/// Pays the coins of a gift box (or of a gift the host granted): Claim adds them, flies them to the counter,
/// then closes and asks for an interstitial.
class GiftClaimPopUp : public PopUp {
public:
    /// Coins of a gift while the host has stored no amount of its own.
    static constexpr int kDefaultReward = 25;

    /// Builds the whole pop-up; `closeCallback` is the manager's.
    explicit GiftClaimPopUp(std::function<void()> closeCallback);

    /// Tag 0 leaves "close".
    void OnButtonPressed(engine::Ref* sender) override;
    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);
    /// Makes the pop-up's green button with the text of `tag`.
    engine::MenuItemSprite* getButtonMade(const std::string& tag, float fontSize);
    /// Claim: pays the reward once and starts the coin flight.
    void claimButtonPressed(engine::Ref* sender);
    /// Flies the coins from the coins picture to the counter.
    void coinAddAnimation();
    /// End of one coin's flight.
    void removeSprite(engine::Node* coin);
    /// End of the flight: closes with "close" and asks for an interstitial.
    void coinAnimationDoneClosePopUp();

    /// Returns the coins this gift pays.
    int getReward() const { return m_iReward; }
    /// Returns the Claim button.
    engine::MenuItemSprite* getClaimButton() const { return m_pClaimBtn; }

private:
    engine::MenuItemSprite* m_pClaimBtn = nullptr;
    int m_iReward = kDefaultReward;
    float m_fCoinStartY = 0.0f;
    float m_fFlightSeconds = 0.0f;
    bool m_bClaimed = false;
};
