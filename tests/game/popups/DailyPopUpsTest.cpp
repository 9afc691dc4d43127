// The daily puzzle's calendar and day-complete pop-up over an empty scene.
#include "PopUpFixture.h"

#include "goals/DailyCalendarPopUp.h"
#include "goals/DailyCompletePopUp.h"
#include "goals/DailyProgress.h"
#include "goals/DailyPuzzle.h"

#include "engine/text/Label.h"
#include "engine/ui/Menu.h"

namespace {

// Dereferences the parse result without a check, so it must be given a valid ISO date.
DailyDate date(const char* iso) { return *DailyDate::parse(iso); }

// Fixes today as 6 January 2027, so the month, streak and lock results do not depend on the real
// clock. The date override, the running puzzle and the stored solve are static state, so TearDown
// clears them for the next test.
class DailyPopUpsTest : public PopUpFixture {
protected:
    void SetUp() override {
        PopUpFixture::SetUp();
        DailyPuzzle::setTodayOverride(date("2027-01-06"));
        DailyCompletePopUp::clear();
    }
    void TearDown() override {
        DailyPuzzle::setTodayOverride(std::nullopt);
        DailyPuzzle::endPlay();
        DailyCompletePopUp::clear();
        PopUpFixture::TearDown();
    }
    // Expects the menu to be the grid's first child. If it is something else the count is 0, and
    // the comparison with 31 fails instead of crashing.
    static size_t dayCells(DailyCalendarPopUp* calendar) {
        auto* menu = dynamic_cast<engine::Menu*>(calendar->getDayGrid()->getChildren().at(0));
        return menu ? menu->getChildren().size() : 0;
    }
};

TEST_F(DailyPopUpsTest, CalendarShowsTodaysMonthItsStreakAndPlay) {
    // The two days before today are solved and today is still open: the streak shows 2, so an
    // unfinished today does not break it.
    DailyProgress::recordSolve("ENGLISH", date("2027-01-04"));
    DailyProgress::recordSolve("ENGLISH", date("2027-01-05"));
    auto* calendar = open<DailyCalendarPopUp>();
    EXPECT_EQ(calendar->getTodayState(), DailyState::Open);
    EXPECT_NE(calendar->getPlayButton(), nullptr);
    EXPECT_EQ(dayCells(calendar), 31u);
    ASSERT_NE(calendar->getStreakLabel(), nullptr);
    EXPECT_EQ(calendar->getStreakLabel()->getString(), "2");
    // Leafing: never past today's month, at most a year back.
    const int today = calendar->getShownMonth();
    calendar->showMonthOffset(1);
    EXPECT_EQ(calendar->getShownMonth(), today);
    calendar->showMonthOffset(-1);
    EXPECT_EQ(dayCells(calendar), 31u);  // December
    // Already one month back, this asks for 41 in total and is held at 12. Month numbers run on
    // across years, which is why today - 12 is the same month last year.
    calendar->showMonthOffset(-40);
    EXPECT_EQ(calendar->getShownMonth(), today - 12);
    EXPECT_TRUE(results.empty());
}

// Pressing a past or future day changes the message but starts no puzzle and leaves the calendar
// open, as the empty results show.
TEST_F(DailyPopUpsTest, OtherDaysSayWhyTheyCannotBePlayed) {
    auto* calendar = open<DailyCalendarPopUp>();
    calendar->dayPressed(date("2027-01-02"));
    EXPECT_EQ(calendar->getMessageTag(), "DailyPastDay");
    calendar->dayPressed(date("2027-01-20"));
    EXPECT_EQ(calendar->getMessageTag(), "DailyFutureDay");
    EXPECT_FALSE(DailyPuzzle::isPlaying());
    EXPECT_TRUE(results.empty());
}

TEST_F(DailyPopUpsTest, ASolvedOrLockedTodayOffersNoPlay) {
    DailyProgress::recordSolve("ENGLISH", date("2027-01-06"));
    auto* solved = open<DailyCalendarPopUp>();
    EXPECT_EQ(solved->getTodayState(), DailyState::Solved);
    EXPECT_EQ(solved->getPlayButton(), nullptr);
    EXPECT_EQ(solved->getMessageTag(), "DailySolved");
    // Called directly although there is no play button, so the handlers themselves have to refuse
    // a solved day.
    solved->playPressed();
    solved->dayPressed(date("2027-01-06"));
    EXPECT_FALSE(DailyPuzzle::isPlaying());

    // Today is now earlier than the last recorded solve on the 6th, and this is what gives Locked
    // instead of Open.
    DailyPuzzle::setTodayOverride(date("2027-01-03"));  // the clock set back
    auto* locked = open<DailyCalendarPopUp>();
    EXPECT_EQ(locked->getTodayState(), DailyState::Locked);
    EXPECT_EQ(locked->getPlayButton(), nullptr);
    EXPECT_EQ(locked->getMessageTag(), "DailyClockBehind");
}

TEST_F(DailyPopUpsTest, DayCompleteShowsTheSolveThenThePlaceAndNeverPaysAgain) {
    const DailyProgress::Solve solve = DailyProgress::recordSolve("ENGLISH", date("2027-01-06"));
    // Read after recordSolve, so a coin paid for the solve itself is already included and a later
    // difference could come only from the pop-up.
    const int coins = me_iCoinCount;
    // The solve is handed over through static state and has to be set before the pop-up opens.
    DailyCompletePopUp::setSolve(date("2027-01-06"), solve);
    auto* popUp = open<DailyCompletePopUp>();
    EXPECT_EQ(popUp->getCoins(), DailyProgress::kBaseCoins);
    EXPECT_EQ(popUp->getStreak(), 1);
    ASSERT_NE(popUp->getPlaceLabel(), nullptr);
    EXPECT_FALSE(popUp->getPlaceLabel()->isVisible());
    // The place arrives while the pop-up is already on show, so its hidden label has to pick it up
    // during the next frames.
    DailyCompletePopUp::setPlace(4);
    director->stepFrames(2);
    EXPECT_TRUE(popUp->getPlaceLabel()->isVisible());
    EXPECT_NE(popUp->getPlaceLabel()->getString().find("#4"), std::string::npos);
    popUp->nextPressed();
    // A second press while the pop-up is closing must not report twice: results holds a single
    // close call after 240 frames.
    popUp->nextPressed();
    director->stepFrames(240);
    EXPECT_EQ(results, Calls{"levelcomplete_close"});
    EXPECT_EQ(me_iCoinCount, coins);
}

} // namespace
