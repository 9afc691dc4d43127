/*
 * Checks how a stored moment and the game clock decide whether a new day has come. formatMoment
 * writes a time as ctime text and parseMoment reads it back. classifySince feeds the seconds since
 * that text to the same rule as classify, and unreadable text counts as missed days. The time zone
 * and the locale belong to the whole process, so tests that change them must do so before they
 * format or parse.
 */
#include "GoalsTestEnv.h"

#include "goals/DayRule.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
using Elapsed = DayRule::Elapsed;

class DayRuleTest : public ::testing::Test {
protected:
    GoalsTestEnv env;
};

TEST_F(DayRuleTest, ElapsedSecondsFallOnTheRightSideOfEachBoundary) {
    // Both limits belong to the earlier side: 86400 seconds is still the same day and 86401 is the
    // next, and likewise at 172800. A negative span, from a clock set back, counts as the same
    // day.
    const struct {
        long long seconds;
        Elapsed expected;
    } cases[] = {
        {-3 * 86400, Elapsed::SameDay}, {-1, Elapsed::SameDay},        {0, Elapsed::SameDay},
        {36000, Elapsed::SameDay},      {86400, Elapsed::SameDay},     {86401, Elapsed::NextDay},
        {172800, Elapsed::NextDay},     {172801, Elapsed::MissedDays}, {400LL * 86400, Elapsed::MissedDays},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayRule::classify(c.seconds), c.expected) << c.seconds << " s";
        const std::string start = DayRule::formatMoment(GoalsTestEnv::kStart);
        EXPECT_EQ(DayRule::classifySince(start, GoalsTestEnv::kStart + c.seconds), c.expected) << c.seconds << " s";
    }
}

TEST_F(DayRuleTest, MomentIsCtimeTextAndReadsBackToTheSameSecond) {
    EXPECT_EQ(DayRule::formatMoment(GoalsTestEnv::kStart), "Tue Mar  5 14:03:09 2024\n");
    EXPECT_EQ(DayRule::formatMoment(GoalsTestEnv::kStart + 10 * 86400), "Fri Mar 15 14:03:09 2024\n");
    // The last value is the final second of 2099 in UTC, beyond the range of a signed 32-bit time.
    for (const std::time_t moment : {std::time_t{0}, GoalsTestEnv::kStart, std::time_t{4102444799}}) {
        EXPECT_EQ(DayRule::parseMoment(DayRule::formatMoment(moment)), moment) << moment;
    }
    EXPECT_EQ(DayRule::parseMoment("Tue Mar  5 14:03:09 2024"), GoalsTestEnv::kStart) << "without the line feed";
}

TEST_F(DayRuleTest, TextThatIsNoMomentIsUnreadableAndCountsAsMissedDays) {
    const std::string cases[] = {
        "",
        "yesterday",
        "Tue Mar  5 14:03:09",
        "Tue Mar  5 14:03:09 2024 and more",
        "Tue Mar 45 14:03:09 2024\n",
        "Tue Xyz  5 14:03:09 2024\n",
        std::string("Tue Mar  5 14:03:09 2024\0\n", 26),
        std::string(100000, '7'),
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(DayRule::parseMoment(text).has_value()) << text.substr(0, 40);
        EXPECT_EQ(DayRule::classifySince(text, GoalsTestEnv::kStart), Elapsed::MissedDays) << text.substr(0, 40);
    }
}

// The stored text has no zone; a summer moment must be read as summer time, or every day is an hour off.
TEST_F(DayRuleTest, DaylightSavingIsDecidedByTheCalendarNotAssumed) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const std::time_t summerNoon = 1729936800; // Sat Oct 26 12:00:00 2024 CEST, the day before the change
    // Read as winter time, this text would give a moment 3600 seconds too late, and the 86401
    // seconds below would shrink to 82801 and count as the same day.
    const std::string text = DayRule::formatMoment(summerNoon);
    ASSERT_EQ(text, "Sat Oct 26 12:00:00 2024\n");
    EXPECT_EQ(DayRule::parseMoment(text), summerNoon);
    EXPECT_EQ(DayRule::classifySince(text, summerNoon + 86400), Elapsed::SameDay);
    EXPECT_EQ(DayRule::classifySince(text, summerNoon + 86401), Elapsed::NextDay);
}

// Makes a German locale available, compiling one into `directory` when the system has none installed.
bool selectGermanLocale(const std::filesystem::path& directory) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (directory / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    // glibc looks for locales in LOCPATH, so it must be set before the second setlocale call.
    setenv("LOCPATH", directory.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// In a German locale "%c" is "Di 05 Mär 2024 14:03:09 UTC": the stored English text must still be read.
TEST_F(DayRuleTest, MomentsAreWrittenAndReadInTheCLocaleWhateverTheUsersLocale) {
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool german = selectGermanLocale(env.scratchDir());
    if (!german) GTEST_SKIP() << "no German locale can be had";
    const std::string text = DayRule::formatMoment(GoalsTestEnv::kStart);
    // Reads fixed English text and not the output above, since German written and German read
    // would agree with each other.
    const auto parsed = DayRule::parseMoment("Tue Mar  5 14:03:09 2024\n");
    std::setlocale(LC_ALL, previous.c_str());
    unsetenv("LOCPATH");
    EXPECT_EQ(text, "Tue Mar  5 14:03:09 2024\n");
    EXPECT_EQ(parsed, GoalsTestEnv::kStart);
}

TEST_F(DayRuleTest, NowComesFromTheGameClock) {
    env.setNow(GoalsTestEnv::kStart + 5);
    EXPECT_EQ(DayRule::now(), GoalsTestEnv::kStart + 5);
}
} // namespace
