#pragma once

#include "popups/PopUp.h"

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

/// The exit question of the back key (main menu) and the back button (game screen): Yes leaves, No stays.
/// Below the question there is room for a promotion card, given by whoever has one (setPromotionCard).
class ExitPopUp : public PopUp {
public:
    /// Builds the question; `closeCallback` is the manager's.
    explicit ExitPopUp(std::function<void()> closeCallback);
    ~ExitPopUp() override;

    /// Tag 0 closes with "Yes", tag 1 with "No".
    void OnButtonPressed(engine::Ref* sender) override;
    /// Escape answers "No".
    bool closeByKey() override;
    /// Puts `card` (a node centred on its position, `cardHeight` high) below the buttons and makes the frame tall
    /// enough to hold it; a second card replaces the first.
    void setPromotionCard(engine::Node* card, float cardHeight);

    engine::MenuItemSprite* getYesButton() const { return m_pYesBtn; }
    engine::MenuItemSprite* getNoButton() const { return m_pNoBtn; }
    engine::Label* getMessageLabel() const { return m_pMessage; }
    /// Returns the frame's rectangle in the pop-up's space.
    const engine::Rect& getFrameRect() const { return m_bgRect; }

private:
    void build(float cardHeight);

    engine::Rect m_bgRect;
    engine::Label* m_pMessage = nullptr;
    engine::MenuItemSprite* m_pYesBtn = nullptr;
    engine::MenuItemSprite* m_pNoBtn = nullptr;
    engine::Node* m_pCard = nullptr;
    float m_fCardY = 0.0f;
    float m_fSpare = 0.0f; ///< room left below the buttons of a frame without a card
    float m_fTrim = 0.0f;  ///< how much shorter than the standard frame it is built
    bool m_bAnswered = false;
};
