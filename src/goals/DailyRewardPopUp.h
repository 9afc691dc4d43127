#pragma once

#include "popups/PopUp.h"
#include "popups/VideoAdListeners.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

namespace engine {
class Label;
class MenuItemSprite;
class Sprite;
} // namespace engine

/// The once-a-day reward on a seven-day streak: the day's coins, collected by the collect or the close button,
/// doubled once by a rewarded video beforehand.
class DailyRewardPopUp : public PopUp {
public:
    /// Coins of streak days 1 to 7.
    static constexpr std::array<int, 7> kDayAmounts{10, 20, 30, 40, 50, 80, 100};
    /// Seconds from collecting until the pop-up closes itself.
    static constexpr float kCloseDelay = 1.8f;

    /// Builds the pop-up for the streak day stored; `closeCallback` is the manager's.
    explicit DailyRewardPopUp(std::function<void()> closeCallback);
    ~DailyRewardPopUp() override;

    /// The day rule run by the main menu while no reward is available: stores whether one is now (and restarts
    /// the streak after a missed day); an unreadable last collection counts as a missed day. Returns the result.
    static bool checkRewardAvailability(std::time_t now);
    /// Returns the streak day stored: the first of "REWARD_DAY_1" ... "REWARD_DAY_7" that is true, else 1.
    static int getStoredStreakDay();

    void OnButtonPressed(engine::Ref* sender) override;
    /// Collect (also the close button): pays once, flies the coins, moves the streak on and closes 1.8 s later.
    void OnCollectButtonPressed();
    /// Double: asks for a rewarded video.
    void doublecoinBtnCallback();
    /// A rewarded video became available.
    void videoAdsAvailble();
    /// The video paid: the reward doubles, once.
    void onVideoAdSuccess();
    /// The video failed: the buttons come back as they were.
    void onVideoAdFailure();

    /// Reads the streak day.
    void UpdateBonusDay();
    /// Moves the streak to the day after the current one (day 7 to day 1).
    void UpdateDailyBonusCycle();
    /// Dims and ticks the tiles of the days already collected.
    void updateRewardClaimedItems();
    /// Picks the day and reward and marks the day's tile.
    void checkForDailyReward();
    /// Enables or disables the double, collect and close buttons together.
    void setEnableButtons(bool enable);
    /// Flies the coins from the collect button to the counter.
    void coinAddAnimation();
    /// End of the coin flight: closes with "close" and asks for an interstitial.
    void coinAnimationDoneClosePopUp();

    /// Returns the streak day offered (1 to 7).
    int getStreakDay() const { return m_iStreakDay; }
    /// Returns the coins that collecting pays now.
    int getReward() const { return m_iReward; }
    /// Returns true once a video has doubled the reward.
    bool isDoubled() const { return m_bDoubled; }
    /// Returns true once the reward has been paid.
    bool isCollected() const { return m_bCollected; }
    engine::MenuItemSprite* getCollectButton() const { return m_pCollectBtn; }
    engine::MenuItemSprite* getDoubleButton() const { return m_pDoubleBtn; }
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseBtn; }
    /// Returns the day tiles, day 1 first.
    const std::vector<engine::Sprite*>& getDayItems() const { return m_dayItems; }

private:
    void createDailyBonusItems(const engine::Vec2& origin);
    void buildButtons(float boxBottom);

    int m_iStreakDay = 1;
    int m_iReward = kDayAmounts[0];
    bool m_bDoubled = false;
    bool m_bCollected = false;
    bool m_bWaitingForVideo = false;
    engine::Rect m_bgRect;
    std::vector<engine::Sprite*> m_dayItems;
    engine::MenuItemSprite* m_pCollectBtn = nullptr;
    engine::MenuItemSprite* m_pDoubleBtn = nullptr;
    engine::MenuItemSprite* m_pCloseBtn = nullptr;
    VideoAdListeners m_videoListeners;
};
