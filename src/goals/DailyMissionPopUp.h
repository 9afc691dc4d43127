#pragma once

#include "popups/PopUp.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class MenuItemSprite;
class ScrollView;
} // namespace engine

/// The day's missions with their progress and claim buttons, and the countdown to the next set.
class DailyMissionPopUp : public PopUp {
public:
    /// Seconds a set of missions lasts.
    static constexpr float kMissionPeriod = 86400.0f;

    /// Builds the list and starts the countdown; `closeCallback` is the manager's.
    explicit DailyMissionPopUp(std::function<void()> closeCallback);
    ~DailyMissionPopUp() override;

    void OnButtonPressed(engine::Ref* sender) override;
    /// Claims the mission whose index is the sender's tag: pays once and flies the coins.
    void claimButtonCallBack(engine::Ref* sender);
    /// Flies the coins from `start` (this pop-up's space) to the counter.
    void coinAddAnimation(const engine::Vec2& start);
    /// Returns the description tag of the named mission ("Mission%d").
    static std::string getMissionNum(const std::string& name);

    /// Runs every frame: once a second the countdown is brought up to date.
    void OnUpdateFrame(float dt);
    /// Works out the time left of the set (making the next day due when it has run out).
    void showdayTimer();
    /// Writes `remaining` seconds into the timer label and shows it.
    void UpdateTimer(long long remaining);
    /// Returns the countdown text: "<prefix> : HH:MM:SS".
    static std::string formatCountdown(const std::string& prefix, long long remaining);

    /// Returns the timer label (hidden until the first update).
    engine::Label* getTimerLabel() const { return m_pTimerLabel; }
    /// Returns the claim button of the mission at `index`, or null when its row has none.
    engine::MenuItemSprite* getClaimButton(int index) const;
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseBtn; }
    /// Returns the number of mission rows.
    int getRowCount() const { return static_cast<int>(m_claimButtons.size()); }

private:
    void createRows(float top, float bottom);

    engine::Rect m_bgRect;
    engine::Label* m_pTimerLabel = nullptr;
    std::string m_strTimerPrefix;
    engine::ScrollView* m_pScrollView = nullptr;
    engine::MenuItemSprite* m_pCloseBtn = nullptr;
    std::vector<engine::MenuItemSprite*> m_claimButtons;
    float m_fTimerAccumulator = 0.0f;
    float m_fCountdown = kMissionPeriod;
};
