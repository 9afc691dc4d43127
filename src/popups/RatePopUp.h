#pragma once

#include "popups/PopUp.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

/// The five-star rating prompt: four or five stars lead to the store, fewer to the feedback channel.
class RatePopUp : public PopUp {
public:
    /// Builds the pop-up with no star chosen; `closeCallback` is the manager's.
    explicit RatePopUp(std::function<void()> closeCallback);
    ~RatePopUp() override;

    /// Tags 0 to 2 close with "Rate", "No", "close" (only the close button, tag 2, is bound here).
    void OnButtonPressed(engine::Ref* sender) override;
    /// Builds the stars and the main button.
    void CreatePopupForRateButton();
    /// A star: fills it and those before it and rewrites the texts.
    void starButtonCallback(engine::Ref* sender);
    /// Rewrites the info text and the main button for `stars` stars (1 to 5).
    void setStringForLabelBasedOnStar(int stars);
    /// The main button, by its name: "notNow" closes, "Feedback" opens feedback and closes, "Ratenow" opens the
    /// store and remembers it.
    void rateButtonCallback(engine::Ref* sender);

    /// Returns the star buttons, tag 0 first.
    const std::vector<engine::MenuItemSprite*>& getStars() const { return m_stars; }
    engine::MenuItemSprite* getMainButton() const { return m_pMainBtn; }
    engine::Label* getInfoLabel() const { return m_pInfoLabel; }

private:
    void placeInfo(float lowering);

    engine::Rect m_bgRect;
    float m_fHeaderBottom = 0.0f;
    engine::Label* m_pInfoLabel = nullptr;
    engine::MenuItemSprite* m_pMainBtn = nullptr;
    std::vector<engine::MenuItemSprite*> m_stars;
};
