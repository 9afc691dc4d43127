#pragma once

#include "popups/PopUp.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class ProgressTimer;
} // namespace engine

/// The bonus-word reward: progress towards ten bonus words, and 20 coins collected once ten are reached.
class BonusWordPopUp : public PopUp {
public:
    /// Bonus words a reward takes.
    static constexpr int kThreshold = 10;
    /// Coins of one reward.
    static constexpr int kReward = 20;
    /// Seconds the bar takes to fill.
    static constexpr float kFillSeconds = 1.5f;

    /// Sets the bonus words found on the screen that opens the next pop-up (comma form or plain); each is shown as
    /// a button that opens its meaning card.
    static void setFoundWords(const std::vector<std::string>& words);

    /// Builds the pop-up for the current language's count; `closeCallback` is the manager's.
    explicit BonusWordPopUp(std::function<void()> closeCallback);
    ~BonusWordPopUp() override;

    void OnButtonPressed(engine::Ref* sender) override;
    /// Collect: pays 20 coins once, takes ten words off the counter and closes 1.8 s later.
    void collectButtonCallBack(engine::Ref* sender);
    /// The bar has filled to ten: the collect button becomes active.
    void enableCollectButton();
    /// Flies the coins from the collect button to the counter.
    void coinAddAnimation();
    /// End of the coin flight: closes with "close" and asks for an interstitial.
    void coinAnimationDoneClosePopUp();

    /// Returns the count shown (at most ten).
    int getShownCount() const { return m_iShown; }
    /// Returns the percentage the bar fills to.
    float getProgressTarget() const { return m_fTarget; }
    /// Returns the "n/10" label.
    engine::Label* getCountLabel() const { return m_pCountLabel; }
    engine::ProgressTimer* getProgressBar() const { return m_pProgress; }
    engine::MenuItemSprite* getCollectButton() const { return m_pCollectBtn; }
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseBtn; }
    /// Returns the buttons of the found bonus words, in the order found.
    const std::vector<engine::MenuItemSprite*>& getWordButtons() const { return m_wordButtons; }

private:
    void buildProgress(float y);
    void buildReward(float y, float barRight);
    void buildFoundWords(engine::Menu* menu, float y);

    int m_iReward = kReward;
    int m_iShown = 0;
    float m_fTarget = 0.0f;
    bool m_bCollected = false;
    engine::Rect m_bgRect;
    engine::Label* m_pCountLabel = nullptr;
    engine::ProgressTimer* m_pProgress = nullptr;
    engine::MenuItemSprite* m_pCollectBtn = nullptr;
    engine::MenuItemSprite* m_pCloseBtn = nullptr;
    std::vector<engine::MenuItemSprite*> m_wordButtons;
};
