#pragma once

#include "goals/DailyDate.h"
#include "goals/DailyProgress.h"
#include "popups/PopUp.h"

#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
} // namespace engine

/// The daily puzzle's calendar: a month of days (solved ones ticked, today ringed), the streak and the best
/// streak, and Play for today's puzzle. Earlier months can be looked at; past and future days only say why they
/// cannot be played.
class DailyCalendarPopUp : public PopUp {
public:
    /// Builds the whole pop-up on today's month; `closeCallback` is the manager's.
    explicit DailyCalendarPopUp(std::function<void()> closeCallback);

    void OnButtonPressed(engine::Ref* sender) override;

    /// Shows the month `months` away from the one shown (negative: earlier); never past today's month.
    void showMonthOffset(int months);
    /// The press of a day of the month shown: today plays, any other day says why it does not.
    void dayPressed(const DailyDate& date);
    /// Play: opens today's puzzle in the game screen (nothing unless today is open).
    void playPressed();

    /// Returns the month shown as year * 12 + month - 1.
    int getShownMonth() const { return m_iShownMonth; }
    /// Returns the tag of the message line's text (empty when it shows none).
    const std::string& getMessageTag() const { return m_strMessageTag; }
    /// Returns today's state when the pop-up was built.
    DailyState getTodayState() const { return m_eState; }
    /// Returns the Play button (null when today is not open or its picture is missing).
    engine::MenuItemSprite* getPlayButton() const { return m_pPlayBtn; }
    /// Returns the streak's figure.
    engine::Label* getStreakLabel() const { return m_pStreakValue; }
    /// Returns the node holding the day cells of the month shown.
    engine::Node* getDayGrid() const { return m_pGrid; }

private:
    void buildMonthRow(float y);
    void buildWeekdays(float y);
    void buildMonth();
    void buildStreaks(float y);
    void buildPlay(float y);
    void showMessage(const std::string& tag);
    engine::MenuItemSprite* makeDay(const DailyDate& date, bool solved);

    DailyDate m_today;
    DailyState m_eState = DailyState::Open;
    std::vector<DailyDate> m_solved;
    int m_iShownMonth = 0;
    int m_iTodayMonth = 0;
    float m_fGridTop = 0.0f;
    float m_fWidth = 0.0f;
    std::string m_strMessageTag;
    engine::Node* m_pGrid = nullptr;
    engine::Label* m_pMonthLabel = nullptr;
    engine::Label* m_pMessage = nullptr;
    engine::Label* m_pStreakValue = nullptr;
    engine::MenuItemSprite* m_pPrevBtn = nullptr;
    engine::MenuItemSprite* m_pNextBtn = nullptr;
    engine::MenuItemSprite* m_pPlayBtn = nullptr;
};
