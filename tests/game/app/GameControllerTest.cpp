#include "AppTestEnv.h"

#include "app/GameController.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <set>

namespace {
engine::Preferences* store() { return engine::Preferences::getInstance(); }
GameController* gc() { return GameController::getInstance(); }

class GameControllerTest : public ::testing::Test {
protected:
    AppTestEnv env;
};

// --- Text-coded preferences -----------------------------------------------------------------------------------

struct BoolCase {
    const char* key;
    const char* stored; // null: key absent
    bool defaultValue;
    bool expected;
};

TEST_F(GameControllerTest, TextCodedBoolReadsTrueOnlyForKeyFollowedByTrue) {
    const BoolCase cases[] = {
        {"rate", nullptr, true, true},          {"rate", nullptr, false, false},
        {"rate", "ratetrue", false, true},      {"rate", "ratefalse", true, false},
        {"rate", "true", true, false},          {"rate", "ratetrue ", true, false},
        {"rate", "showratetrue", true, false},  {"rate", "", true, false},
        {"rate", "RATETRUE", true, false},
    };
    for (const BoolCase& c : cases) {
        store()->clear();
        if (c.stored) store()->setStringForKey(c.key, c.stored);
        EXPECT_EQ(gc()->getBoolForKey(c.key, c.defaultValue), c.expected)
            << "stored " << (c.stored ? c.stored : "(absent)") << ", default " << c.defaultValue;
    }
}

TEST_F(GameControllerTest, TextCodedBoolWritesKeyAndValueAsOneString) {
    gc()->setBoolForKey("rate", true);
    EXPECT_EQ(AppTestEnv::entries()["rate"], "string:ratetrue");
    EXPECT_TRUE(gc()->getBoolForKey("rate", false));
    gc()->setBoolForKey("rate", false);
    EXPECT_EQ(AppTestEnv::entries()["rate"], "string:ratefalse");
    EXPECT_FALSE(gc()->getBoolForKey("rate", true));
}

TEST_F(GameControllerTest, TextCodedBoolIgnoresANativeEntryOfTheSameKey) {
    store()->setBoolForKey("isSFXEnable", true);
    EXPECT_FALSE(gc()->getBoolForKey("isSFXEnable", false));
}

struct IntCase {
    const char* stored;
    int defaultValue;
    int expected;
};

TEST_F(GameControllerTest, TextCodedIntParsesLikeAStreamAndGivesZeroForNoNumber) {
    const IntCase cases[] = {
        {nullptr, 5, 5}, {nullptr, -2, -2}, {"12", 0, 12},   {"-3", 0, -3},           {"  7", 0, 7},
        {"12abc", 0, 12}, {"abc", 9, 0},    {"", 9, 0},      {"99999999999", 9, 0},   {"2147483647", 0, 2147483647},
    };
    for (const IntCase& c : cases) {
        store()->clear();
        if (c.stored) store()->setStringForKey("rateCounter", c.stored);
        EXPECT_EQ(gc()->getIntegerForKey("rateCounter", c.defaultValue), c.expected)
            << "stored " << (c.stored ? c.stored : "(absent)");
    }
    gc()->setIntegerForKey("rateCounter", -41);
    EXPECT_EQ(AppTestEnv::entries()["rateCounter"], "string:-41");
}

TEST_F(GameControllerTest, TextCodedFloatAndDoubleRoundTripAndGiveZeroForNoNumber) {
    gc()->setFloatForKey("f", 1.5f);
    gc()->setDoubleForKey("d", -2.25);
    EXPECT_EQ(AppTestEnv::entries()["f"], "string:1.500000");
    EXPECT_EQ(AppTestEnv::entries()["d"], "string:-2.250000");
    EXPECT_FLOAT_EQ(gc()->getFloatForKey("f", 9.0f), 1.5f);
    EXPECT_DOUBLE_EQ(gc()->getDoubleForKey("d", 9.0), -2.25);
    EXPECT_FLOAT_EQ(gc()->getFloatForKey("absent", 0.25f), 0.25f);
    EXPECT_DOUBLE_EQ(gc()->getDoubleForKey("absent", 0.125), 0.125);
    store()->setStringForKey("f", "x1");
    store()->setStringForKey("d", "nonsense");
    EXPECT_FLOAT_EQ(gc()->getFloatForKey("f", 9.0f), 0.0f);
    EXPECT_DOUBLE_EQ(gc()->getDoubleForKey("d", 9.0), 0.0);
}

TEST_F(GameControllerTest, StringsPassThroughWithDefaultForAbsentKey) {
    EXPECT_EQ(gc()->getStringForKey("connectAs", "none"), "none");
    gc()->setStringForKey("connectAs", "facebook");
    EXPECT_EQ(gc()->getStringForKey("connectAs", "none"), "facebook");
    EXPECT_EQ(AppTestEnv::entries()["connectAs"], "string:facebook");
}

// --- Sound ----------------------------------------------------------------------------------------------------

TEST_F(GameControllerTest, EffectsAndMusicPlayOnlyWithTheirSwitchOn) {
    AppTestEnv::takeAudioCalls();
    gc()->playSFX("Sound/sfx_button_click.mp3");
    gc()->playBGM("Sound/bgm.mp3", true);
    EXPECT_TRUE(AppTestEnv::takeAudioCalls().empty()) << "unset switches read as off";
    EXPECT_FALSE(gc()->m_bSFXEnabled);

    gc()->setSFXEnabled(true);
    gc()->setBGMEnabled(true);
    EXPECT_EQ(AppTestEnv::entries()["isSFXEnable"], "string:isSFXEnabletrue");
    EXPECT_EQ(AppTestEnv::entries()["isBGMEnable"], "string:isBGMEnabletrue");
    gc()->playSFX("Sound/sfx_button_click.mp3");
    gc()->playBGM("Sound/bgm.mp3", false);
    const auto& calls = engine::AudioEngine::getInstance()->getRecordedCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "playEffect");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(calls[0].gain, 1.0f);
    EXPECT_EQ(calls[1].op, "playMusic");
    EXPECT_FALSE(calls[1].loop);
    AppTestEnv::takeAudioCalls();

    gc()->setSFXEnabled(false);
    gc()->playSFX("Sound/sfx_button_click.mp3");
    EXPECT_TRUE(AppTestEnv::takeAudioCalls().empty());
    EXPECT_FALSE(gc()->isSFXEnabled());
    EXPECT_TRUE(gc()->isBGMEnabled());
}

TEST_F(GameControllerTest, StopSoundsStopsWhateverTheSwitchesSay) {
    gc()->setSFXEnabled(false);
    gc()->setBGMEnabled(false);
    AppTestEnv::takeAudioCalls();
    gc()->stopSounds();
    std::set<std::string> ops;
    for (const auto& call : engine::AudioEngine::getInstance()->getRecordedCalls()) ops.insert(call.op);
    EXPECT_EQ(ops.count("stopMusic"), 1u);
    EXPECT_EQ(ops.count("stopAllEffects"), 1u);
}

// --- Utilities ------------------------------------------------------------------------------------------------

TEST_F(GameControllerTest, CoinsFormatCutsDigitsIntoIndianUnits) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},          {9999, "9999"},      {10000, "10.0 K"},      {12345, "12.3 K"},
        {99999, "99.9 K"}, {100000, "1.0 L"},   {123456, "1.2 L"},      {999999, "9.9 L"},
        {1000000, "10.00 L"}, {1234567, "12.34 L"}, {10000000, "1.00 Cr"}, {12345678, "1.23 Cr"},
        {100000000, "10.00 Cr"}, {123456789, "12.34 Cr"}, {1234567890, "123 Cr"}, {-5, "-5"},
    };
    for (const auto& [coins, expected] : cases) EXPECT_EQ(gc()->getCoinsFormat(coins), expected) << coins;
}

TEST_F(GameControllerTest, SplitKeepsInnerEmptyPiecesButNoTrailingOne) {
    using Pieces = std::vector<std::string>;
    const std::pair<const char*, Pieces> cases[] = {
        {"a,,b,", {"a", "", "b"}}, {"", {}},           {",a", {"", "a"}},
        {"abc", {"abc"}},          {",,", {"", ""}},   {"अ,आ", {"अ", "आ"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(gc()->split(text, ','), expected) << text;
    Pieces out = {"kept"};
    EXPECT_EQ(&gc()->split("x,y", ',', out), &out);
    EXPECT_EQ(out, (Pieces{"kept", "x", "y"}));
}

TEST_F(GameControllerTest, MonthNamesCoverTwelveMonthsOnly) {
    const char* names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 0; m < 12; ++m) EXPECT_EQ(gc()->getMonthName(m), names[m]);
    EXPECT_EQ(gc()->getMonthName(12), "");
    EXPECT_EQ(gc()->getMonthName(-1), "");
}

TEST_F(GameControllerTest, RandomStaysWithinBothBoundsAndReachesThem) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = gc()->getRandom(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(gc()->getRandom(7, 7), 7);
    const int wide = gc()->getRandom(-2147483647, 2147483647);
    EXPECT_GE(wide, -2147483647);
}

// --- Days and rating --------------------------------------------------------------------------------------------

std::time_t localMoment(int year, int month, int day, int hour = 12) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

class DayTest : public GameControllerTest {
protected:
    void SetUp() override { at(2026, 3, 15); }
    void TearDown() override { gc()->setTimeSource({}); }
    void at(int year, int month, int day, int hour = 12) {
        const std::time_t moment = localMoment(year, month, day, hour);
        gc()->setTimeSource([moment] { return moment; });
    }
};

TEST_F(DayTest, NothingStoredMeansANewDayHasBegun) {
    gc()->initLastDay();
    EXPECT_EQ(gc()->m_iLastYear, 125);
    EXPECT_EQ(gc()->m_iLastMonth, 2);
    EXPECT_EQ(gc()->m_iLastMDay, 15);
    EXPECT_TRUE(gc()->isDayHasPassed());
}

TEST_F(DayTest, TodayAsLastDayHoldsUntilTheNextCalendarDay) {
    gc()->initLastDay();
    gc()->setTodayAsLastDay();
    EXPECT_EQ(AppTestEnv::entries()["lastYear"], "string:126");
    EXPECT_EQ(AppTestEnv::entries()["lastMonth"], "string:2");
    EXPECT_EQ(AppTestEnv::entries()["lastMDay"], "string:15");
    struct Moment {
        int year, month, day, hour;
        bool passed;
    };
    const Moment moments[] = {
        {2026, 3, 15, 23, false}, {2026, 3, 16, 0, true},  {2026, 4, 1, 12, true},  {2027, 1, 1, 12, true},
        {2026, 3, 14, 12, false}, {2025, 12, 31, 12, false}, {2026, 2, 28, 12, false},
    };
    for (const Moment& m : moments) {
        at(m.year, m.month, m.day, m.hour);
        gc()->initLastDay(); // a later launch reads the stored day back
        EXPECT_EQ(gc()->isDayHasPassed(), m.passed) << m.year << "-" << m.month << "-" << m.day << " " << m.hour;
    }
}

TEST_F(DayTest, NewYearWithAnEarlierMonthCountsAsLater) {
    at(2026, 12, 31);
    gc()->setTodayAsLastDay();
    at(2027, 1, 1, 0);
    EXPECT_TRUE(gc()->isDayHasPassed());
}

TEST_F(DayTest, RateCountersRestartOnANewDayAndCountLaunchesWithinOne) {
    store()->setStringForKey("showrate", "showratetrue");
    gc()->initLastDay();
    gc()->checkForRatePopUp();
    EXPECT_EQ(AppTestEnv::entries()["rateCounter"], "string:1");
    EXPECT_EQ(AppTestEnv::entries()["showrate"], "string:showratefalse");
    EXPECT_EQ(AppTestEnv::entries().count("levelRate"), 0u);

    gc()->setTodayAsLastDay();
    store()->setStringForKey("levelRate", "4");
    gc()->checkForRatePopUp();
    gc()->checkForRatePopUp();
    EXPECT_EQ(AppTestEnv::entries()["rateCounter"], "string:3");
    EXPECT_EQ(AppTestEnv::entries()["levelRate"], "string:0");
}

} // namespace
