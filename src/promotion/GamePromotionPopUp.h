#pragma once

#include "popups/PopUp.h"

namespace engine {
class MenuItemSprite;
}
class PromotionAppCard;

/// The once-a-day promotion pop-up: the card of the pop-up promotion app in a frame with a close button.
class GamePromotionPopUp : public PopUp {
public:
    /// Builds the whole pop-up from the chosen app and "popupPromoIcon.png"; `closeCallback` is the manager's.
    explicit GamePromotionPopUp(CloseCallback closeCallback);

    /// Plays the click and opens the app's store address.
    void InstallCallBack();
    /// The close button (tag 0): leaves the result "close".
    void OnButtonPressed(engine::Ref* sender) override;

    /// Returns the app card.
    PromotionAppCard* getAppCard() const { return m_pCard; }
    /// Returns the close button.
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseBtn; }

private:
    PromotionAppCard* m_pCard = nullptr;
    engine::MenuItemSprite* m_pCloseBtn = nullptr;
};
