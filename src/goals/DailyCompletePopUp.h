#pragma once

#include "goals/DailyDate.h"
#include "goals/DailyProgress.h"
#include "popups/PopUp.h"

#include <optional>

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

/// Closes a solved daily puzzle: the date, the streak it made (and the best), the coins the solve paid with their
/// flight to the counter, and the player's place on the day's leaderboard once the server has told it.
class DailyCompletePopUp : public PopUp {
public:
    /// Builds the whole pop-up from the last solve set (today's record without one); `closeCallback` is the manager's.
    explicit DailyCompletePopUp(std::function<void()> closeCallback);

    void OnButtonPressed(engine::Ref* sender) override;

    /// The solve the next pop-up shows; its place is unknown until `setPlace`.
    static void setSolve(const DailyDate& date, const DailyProgress::Solve& solve);
    /// The player's 1-based place on the day's leaderboard (the pop-up shows it as soon as it is set).
    static void setPlace(int place);
    /// Forgets the solve and the place.
    static void clear();

    /// Next: flies the coins to the counter, then closes with "levelcomplete_close".
    void nextPressed();
    /// Returns the coins shown.
    int getCoins() const { return m_iCoins; }
    /// Returns the streak shown.
    int getStreak() const { return m_iStreak; }
    /// Returns the place line (hidden until the place is known).
    engine::Label* getPlaceLabel() const { return m_pPlace; }
    /// Returns the Next button.
    engine::MenuItemSprite* getNextButton() const { return m_pNextBtn; }

private:
    void buildStreak(float y);
    void buildCoins(float y);
    void showPlace(int place);

    int m_iCoins = 0;
    int m_iStreak = 0;
    int m_iBest = 0;
    int m_iShownPlace = 0;
    bool m_bLeaving = false;
    float m_fWidth = 0.0f;
    float m_fCoinY = 0.0f;
    engine::Label* m_pPlace = nullptr;
    engine::MenuItemSprite* m_pNextBtn = nullptr;
};
