// The daily puzzle: the calendar dates, the puzzle of a date, and the per-language record of solves that pays each
// day once and counts the streak, whatever the clock does.
#include "GoalsTestEnv.h"

#include "app/Globals.h"
#include "gameplay/LevelManager.h"
#include "goals/DailyDate.h"
#include "goals/DailyProgress.h"
#include "goals/DailyPuzzle.h"
#include "world/StatsManager.h"

#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Dereferences the optional from parse without a check, so it must be given a real date in ISO
// form. Text that may be refused has to go through DailyDate::parse itself, as the list of bad
// dates below does.
DailyDate date(const char* iso) { return *DailyDate::parse(iso); }

TEST(DailyDateTest, IsoDatesReadBackAndCountDays) {
    // Day 0 is a Thursday, so the weekday is (days + 3) modulo 7 with a result that stays
    // positive: day -1 gives 2, a Wednesday, and 20823 gives 20826 modulo 7, which is 1, a
    // Tuesday. A calculation that lets a negative remainder through breaks on dates before 1970.
    const struct {
        const char* iso;
        long days;
        int weekday;  // 0 Monday
    } cases[] = {{"1970-01-01", 0, 3}, {"2000-02-29", 11016, 1}, {"2027-01-05", 20823, 1},
                 {"1969-12-31", -1, 2}, {"2024-12-31", 20088, 1}, {"9999-12-31", 2932896, 4}};
    for (const auto& c : cases) {
        const DailyDate d = date(c.iso);
        EXPECT_EQ(d.dayNumber(), c.days) << c.iso;
        EXPECT_EQ(d.iso(), c.iso);
        EXPECT_EQ(d.weekday(), c.weekday) << c.iso;
        EXPECT_EQ(DailyDate::fromDayNumber(c.days), d);
    }
    // The same step from 28 February lands on the 29th in a leap year and on 1 March in a common
    // one.
    EXPECT_EQ(date("2024-02-28").plusDays(1).iso(), "2024-02-29");
    EXPECT_EQ(date("2023-02-28").plusDays(1).iso(), "2023-03-01");
    // Some of these have the right shape and fail on the calendar, such as 29 February 2023.
    // Others fail on shape alone: a one-digit month, no dashes, a trailing blank. "-024-01-05" has
    // ten characters and both dashes in place, so a check of length and dashes would let it in.
    // "1899-12-31" is a real date and is still refused, so the accepted range has a lower end.
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-00-10", "2024-1-05", "20240105", "2024-01-05 ",
                            "1899-12-31", "abcd-ef-gh", "2024-01-32", "-024-01-05"})
        EXPECT_FALSE(DailyDate::parse(bad).has_value()) << bad;
}

class DailyPuzzleTest : public ::testing::Test {
protected:
    // The language and the date override are global, not part of the fixture, so a value left by
    // an earlier test would change the puzzle or the date seen here.
    void SetUp() override {
        me_Language = "ENGLISH";
        DailyPuzzle::setTodayOverride(std::nullopt);
    }
    // Runs even when an ASSERT has left the test body early.
    void TearDown() override { DailyPuzzle::endPlay(); }

    // Sets the clock to noon UTC of the date, well away from midnight on both sides. 2027-01-05 is
    // day 20823, so the clock reads 20823 * 86400 + 43200 = 1799150400. The date then reaches the
    // code through today(), as it would in play, and not through the override.
    void setToday(const char* iso) { env.setNow(static_cast<std::time_t>(date(iso).dayNumber()) * 86400 + 12 * 3600); }

    GoalsTestEnv env;
};

TEST_F(DailyPuzzleTest, TodayIsTheLocalDateOfTheClockUnlessOverridden) {
    env.setNow(GoalsTestEnv::kStart);  // 14:03 UTC on 5 March 2024, local time UTC in the test
    EXPECT_EQ(DailyPuzzle::today().iso(), "2024-03-05");
    // 14:03 plus ten hours is 00:03 on 6 March, so a small step over midnight is enough to change
    // the date.
    env.advanceClock(10 * 3600);  // past midnight
    EXPECT_EQ(DailyPuzzle::today().iso(), "2024-03-06");
    DailyPuzzle::setTodayOverride(date("2027-01-05"));
    EXPECT_EQ(DailyPuzzle::today().iso(), "2027-01-05");
    // The override outlives the fixture, so it is cleared here too and not left for tests that do
    // not use this SetUp.
    DailyPuzzle::setTodayOverride(std::nullopt);
}

TEST_F(DailyPuzzleTest, TheSameDateGivesTheSamePuzzleOnAnyFreshDataDirectory) {
    // Filled while only the fixture's own environment exists, so the comparison below sets output
    // from one data directory against output from another.
    std::map<std::string, std::string> first;
    for (const std::string& language : StatsManager::kLanguages) first[language] = DailyPuzzle::dumpJson(language, date("2027-01-05"));
    {
        GoalsTestEnv other;  // another writable directory and preferences store
        for (const std::string& language : StatsManager::kLanguages) {
            EXPECT_FALSE(first[language].empty()) << language;
            EXPECT_EQ(DailyPuzzle::dumpJson(language, date("2027-01-05")), first[language]) << language;
        }
    }
    // Without this, a puzzle that ignored its date would pass the equality checks above.
    EXPECT_NE(DailyPuzzle::dumpJson("ENGLISH", date("2027-01-06")), first["ENGLISH"]);
    // rfind with position 0 matches only at the start of the text, so this fixes the order of the
    // leading members as well as their values.
    EXPECT_EQ(first["ENGLISH"].rfind(R"({"date":"2027-01-05","language":"ENGLISH","letters":[)", 0), 0u) << first["ENGLISH"];
}

TEST_F(DailyPuzzleTest, AYearOfDatesGivesAYearOfDifferentValidPuzzlesInEveryLanguage) {
    for (const std::string& language : StatsManager::kLanguages) {
        const int pool = DailyPuzzle::getPoolSize(language);
        // Tamil's and Odia's checked lists hold fewer such letter sets than a year (see levelcheck).
        const int days = language == "TAMIL" || language == "ODIA" ? pool : 365;
        // The pool size has a floor of its own because in the two short languages it also sets the
        // number of days: a shrunken pool would only make the loop shorter, and the loop would
        // still pass.
        EXPECT_GE(pool, language == "ODIA" ? 240 : language == "TAMIL" ? 340 : 365) << language;
        std::set<std::vector<std::string>> wheels;
        for (int d = 0; d < days; ++d) {
            LevelContent level;
            const DailyDate day = date("2027-03-01").plusDays(d);
            // A failed load ends the test at once, since the checks below would be reading a level
            // that was not filled.
            ASSERT_TRUE(DailyPuzzle::load(language, day, level)) << language << " " << day.iso();
            std::vector<std::string> letters = level.letters;
            // Sorting a copy makes the wheel independent of letter order: C, A, T and T, A, C both
            // become A, C, T and count as a repeat. The set's insert then returns false for the
            // second one.
            std::sort(letters.begin(), letters.end());
            EXPECT_TRUE(wheels.insert(letters).second) << language << " " << day.iso() << " repeats an earlier wheel";
            EXPECT_GE(letters.size(), 5u);
            EXPECT_LE(letters.size(), 7u);
            EXPECT_GE(level.answers.size(), 5u) << language << " " << day.iso();
            // At least one answer must be as long as the wheel. Answers are stored as pieces
            // parted by commas, and the pieces are counted because one letter can take several
            // bytes in many of these scripts.
            const bool allLetters = std::any_of(level.answers.begin(), level.answers.end(), [&](const std::string& a) {
                return LevelManager::splitPieces(a, ',').size() == letters.size();
            });
            EXPECT_TRUE(allLetters) << language << " " << day.iso();
            for (const auto& [letter, uses] : level.letterCounts) EXPECT_GT(uses, 0) << language << " " << letter;
        }
    }
}

TEST_F(DailyPuzzleTest, ASolvePaysOnceAndMovesTheStreak) {
    me_iCoinCount = 150;
    const auto first = DailyProgress::recordSolve("ENGLISH", date("2027-01-05"));
    EXPECT_TRUE(first.paid);
    EXPECT_EQ(first.coins, DailyProgress::kBaseCoins);
    EXPECT_EQ(first.streak, 1);
    EXPECT_EQ(me_iCoinCount, 150 + DailyProgress::kBaseCoins);
    // The new balance must be in the preferences as well as in memory, or the coins would be gone
    // at the next launch.
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("Coins"), me_iCoinCount);

    const auto again = DailyProgress::recordSolve("ENGLISH", date("2027-01-05"));
    EXPECT_FALSE(again.paid);
    EXPECT_EQ(again.coins, 0);
    EXPECT_EQ(me_iCoinCount, 150 + DailyProgress::kBaseCoins);

    const auto next = DailyProgress::recordSolve("ENGLISH", date("2027-01-06"));
    EXPECT_TRUE(next.paid);
    EXPECT_EQ(next.streak, 2);
    // The second day in a row adds one step to the base, which by the table further down is 20 + 5
    // = 25 coins.
    EXPECT_EQ(next.coins, DailyProgress::kBaseCoins + DailyProgress::kStreakStepCoins);
    EXPECT_EQ(DailyProgress::getStreak("ENGLISH", date("2027-01-06")), 2);
    // Yesterday's solve keeps the streak alive through today; other languages keep their own record.
    EXPECT_EQ(DailyProgress::getStreak("ENGLISH", date("2027-01-07")), 2);
    EXPECT_EQ(DailyProgress::getStreak("HINDI", date("2027-01-06")), 0);
    EXPECT_EQ(DailyProgress::getState("HINDI", date("2027-01-06")), DailyState::Open);
    EXPECT_EQ(DailyProgress::getBestStreak("ENGLISH"), 2);
}

TEST_F(DailyPuzzleTest, AMissedDayBreaksTheStreakButNotTheBest) {
    for (const char* day : {"2027-01-01", "2027-01-02", "2027-01-03"}) DailyProgress::recordSolve("ENGLISH", date(day));
    // On the 4th the run still stands, because its last day was yesterday. On the 5th the 4th has
    // been missed and the run reads 0, so the solve that follows starts again at 1 with the base
    // pay.
    EXPECT_EQ(DailyProgress::getStreak("ENGLISH", date("2027-01-04")), 3);
    EXPECT_EQ(DailyProgress::getStreak("ENGLISH", date("2027-01-05")), 0);
    const auto after = DailyProgress::recordSolve("ENGLISH", date("2027-01-05"));
    EXPECT_EQ(after.streak, 1);
    EXPECT_EQ(after.coins, DailyProgress::kBaseCoins);
    EXPECT_EQ(after.bestStreak, 3);
}

TEST_F(DailyPuzzleTest, TheStreakBonusIsCapped) {
    // Pay grows by 5 for each day after the first: day 4 gives 20 + 3 * 5 = 35 and day 7 gives 20
    // + 6 * 5 = 50. Day 8 would come to 55 but is held at 50. A streak of 0 pays the same as 1.
    const std::pair<int, int> cases[] = {{0, 20}, {1, 20}, {2, 25}, {4, 35}, {7, 50}, {8, 50}, {365, 50}};
    for (const auto& [streak, coins] : cases) EXPECT_EQ(DailyProgress::coinsForStreak(streak), coins) << streak;
}

TEST_F(DailyPuzzleTest, AClockSetBackOrForwardNeverReopensOrPaysADayTwice) {
    me_iCoinCount = 0;
    setToday("2027-01-05");
    ASSERT_TRUE(DailyProgress::recordSolve("ENGLISH", DailyPuzzle::today()).paid);
    // Set back to a day never played: it lies before a solved day, so it stays shut.
    setToday("2027-01-03");
    EXPECT_EQ(DailyProgress::getState("ENGLISH", DailyPuzzle::today()), DailyState::Locked);
    EXPECT_FALSE(DailyProgress::recordSolve("ENGLISH", DailyPuzzle::today()).paid);
    // Set forward: tomorrow's puzzle can be played once, and not again when that day really comes.
    setToday("2027-01-06");
    EXPECT_TRUE(DailyProgress::recordSolve("ENGLISH", DailyPuzzle::today()).paid);
    setToday("2027-01-05");
    EXPECT_EQ(DailyProgress::getState("ENGLISH", DailyPuzzle::today()), DailyState::Solved);
    // The 4th was not solved but lies before solved days, so it is Locked, where the solved 5th
    // reads Solved.
    setToday("2027-01-04");
    EXPECT_EQ(DailyProgress::getState("ENGLISH", DailyPuzzle::today()), DailyState::Locked);
    setToday("2027-01-06");
    EXPECT_EQ(DailyProgress::getState("ENGLISH", DailyPuzzle::today()), DailyState::Solved);
    EXPECT_FALSE(DailyProgress::recordSolve("ENGLISH", DailyPuzzle::today()).paid);
    // Two payments in all, 20 for the first day and 25 for a streak of two. The refused calls
    // added nothing to the balance and no date to the record.
    EXPECT_EQ(me_iCoinCount, DailyProgress::kBaseCoins + DailyProgress::coinsForStreak(2));
    EXPECT_EQ(DailyProgress::getSolvedDates("ENGLISH").size(), 2u);
}

TEST_F(DailyPuzzleTest, ADamagedRecordKeepsWhatItCanRead) {
    auto* prefs = engine::Preferences::getInstance();
    // The record is a list of dates parted by blanks. Here it is out of order, names one day twice
    // and holds a word, a day that does not exist and one very long token. Reading drops what is
    // no date, sorts the rest and removes the repeat, leaving 1 and 2 January.
    prefs->setStringForKey("DailySolved_ENGLISH", "2027-01-02 junk 2027-01-01 2027-01-02 2027-02-30 " + std::string(100000, 'x'));
    const auto dates = DailyProgress::getSolvedDates("ENGLISH");
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0].iso(), "2027-01-01");
    EXPECT_EQ(DailyProgress::getStreak("ENGLISH", date("2027-01-03")), 2);
    prefs->setIntegerForKey("DailyBestStreak_ENGLISH", -40);
    // A negative stored best reads as 0, and the solve of the 3rd then raises it to the length of
    // the run, 1 to 3 January.
    EXPECT_EQ(DailyProgress::getBestStreak("ENGLISH"), 0);
    EXPECT_EQ(DailyProgress::recordSolve("ENGLISH", date("2027-01-03")).bestStreak, 3);
    // Saving writes the cleaned list, so the damage is gone from the store after the next solve.
    EXPECT_EQ(prefs->getStringForKey("DailySolved_ENGLISH"), "2027-01-01 2027-01-02 2027-01-03");
}

} // namespace
