/*
 * Checks the progress that StatsManager keeps in Preferences: totals taken from the place map,
 * counters, gifts, unlocks, the one-time reset and the position in the level sequence. Most stored
 * keys carry the language in their name, and the calls read it from me_Language, so changing that
 * global switches to another set of values. Each test begins with an empty store into which the
 * place map fixture is loaded. The manager itself is a singleton, so a test sets the run-time
 * values it depends on.
 */
#include "support/WorldTestEnv.h"

#include "app/Globals.h"
#include "world/StatsManager.h"

#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

class StatsManagerTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on totals that
    // were not loaded.
    void SetUp() override { ASSERT_TRUE(stats->LoadLevelMapDataFromText(kPlaceMapFixture)); }

    WorldTestEnv env;
    StatsManager* stats = StatsManager::getInstance();
};

TEST_F(StatsManagerTest, PlaceMapGivesLevelAndGiftTotalsInEveryLanguage) {
    struct Case {
        const char* country;
        int levels;
        int gifts;
    };
    // India counts five levels for each state, even for states without listed regions: 12 * 5 =
    // 60. Elsewhere a place is one level. A gift comes with every full five levels, so 10 levels
    // give 2 gifts and 4 give none.
    for (const Case& c : {Case{"India", 60, 12}, Case{"America", 4, 0}, Case{"Japan", 10, 2}}) {
        for (const auto& language : StatsManager::kLanguages) {
            // The getter below takes only the country, so the language has to be switched first.
            me_Language = language;
            EXPECT_EQ(stats->getTotalLevelCountForCountries(c.country), c.levels) << c.country << " " << language;
            EXPECT_EQ(prefs()->getIntegerForKey(std::string("countriesTotGiftsCount_") + c.country + "_" + language),
                      c.gifts);
        }
    }
    EXPECT_EQ(stats->getCountryList(), (std::vector<std::string>{"India", "America", "Japan"}));
}

TEST_F(StatsManagerTest, DamagedPlaceMapsNeverCrashAndKeepEarlierTotals) {
    struct Case {
        const char* text;
        bool parsed;
        int indiaLevels; // after the fixture was loaded first
    };
    // Text that does not parse, or whose root is not an object, is refused and leaves the totals
    // alone. An object counts as parsed even when its members have the wrong type: without a
    // country list nothing is updated, while a listed India without a usable state list drops to
    // 0. Three states of the wrong type are still counted, 3 * 5 = 15.
    const Case cases[] = {
        {"", false, 60},
        {"{", false, 60},
        {"{\"Countries\": [\"X\"", false, 60},
        {"[1, 2, 3]", false, 60},
        {"\"India\"", false, 60},
        {R"({"Countries": 5})", true, 60},
        {R"({"Countries": [1, null, "India"], "Cntry_States": {"India": 7}})", true, 0},
        {R"({"Countries": ["India"], "Cntry_States": ["India"]})", true, 0},
        {R"({"Countries": ["India"], "Cntry_States": {"India": [1, {}, []]}})", true, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The fixture is loaded again for each case, because an earlier case may have left India
        // at 0 or 15.
        ASSERT_TRUE(stats->LoadLevelMapDataFromText(kPlaceMapFixture));
        EXPECT_EQ(stats->LoadLevelMapDataFromText(c.text), c.parsed);
        EXPECT_EQ(stats->getTotalLevelCountForCountries("India"), c.indiaLevels);
    }
    // Two hundred thousand nested arrays that are never closed. A parser that recurses once per
    // level could run out of stack here, so the text has to be refused by the return value and not
    // by a crash.
    const std::string huge = "{\"Countries\": [" + std::string(200000, '[') ;
    EXPECT_FALSE(stats->LoadLevelMapDataFromText(huge));
}

TEST_F(StatsManagerTest, CountersKeepTheirExactKeys) {
    me_Language = "HINDI";
    stats->updateLangPlayedlevelCount(7, true);
    // The number passed is not what gets stored: the count rises by one, from 0 to 1.
    stats->updatePlayedLevelCountForCountries("India", 99);
    stats->updateIsClaimedGiftInLangForCountries("India", 3);
    stats->updateUnlockedGiftsCountInLangForCountries("India", 2);
    stats->updateIsCountryPlayed("Japan");
    stats->setCurrentCountry("Japan");
    stats->setNextUnlockCountry("America");
    stats->updateLangBonusWordsCount(1);

    const auto stored = WorldTestEnv::snapshot();
    // The keys are spelled out in full and not built from parts, because saved progress is found
    // only by its key. After a renamed key, a player's earlier progress would read as zero.
    const std::map<std::string, std::string> expected = {
        {"levelNumHINDI", "7"},
        {"countriesPlayedLevelCount_India_HINDI", "1"},
        {"CountriesGiftsClaimed_India_HINDI_3", "true"},
        {"countriesGiftsUnlockCount_India_HINDI", "2"},
        {"country_Japan_HINDI", "true"},
        {"Country_HINDI", "Japan"},
        {"NextCountry_HINDI", "America"},
        {"BonusWordsCount_HINDI", "1"},
    };
    for (const auto& [key, text] : expected) {
        ASSERT_TRUE(stored.count(key)) << key;
        EXPECT_EQ(stored.at(key), text) << key;
    }
}

TEST_F(StatsManagerTest, CountUpdatesFollowTheirRules) {
    stats->updateLangPlayedlevelCount(7, true);
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 7);
    // With true the number is stored as given; with false the count moves on by one, from 7 to 8.
    stats->updateLangPlayedlevelCount(7, false);
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 8);

    // Every call adds one word although 2 is passed, so thirteen calls give 13.
    for (int i = 0; i < 13; ++i) stats->updateLangBonusWordsCount(2);
    EXPECT_EQ(stats->getLangBonusWordsCount(), 13);
    // Passing 0 turns 13 into 3: the words beyond ten are kept and the count is not cleared.
    stats->updateLangBonusWordsCount(0);
    EXPECT_EQ(stats->getLangBonusWordsCount(), 3);

    stats->updateUnlockedGiftsCountInLangForCountries("Japan", 2);
    // The unlocked count is replaced, neither added to nor kept at its highest value, so 2
    // followed by 1 reads 1.
    stats->updateUnlockedGiftsCountInLangForCountries("Japan", 1);
    EXPECT_EQ(stats->getUnlockedGiftsCountInLangForCountries("Japan"), 1);
    EXPECT_FALSE(stats->getClaimedGiftInLangForCountries("Japan", 0));
    // Claims are kept for each gift index, so claiming gift 0 leaves gift 1 unclaimed.
    stats->updateIsClaimedGiftInLangForCountries("Japan", 0);
    EXPECT_TRUE(stats->getClaimedGiftInLangForCountries("Japan", 0));
    EXPECT_FALSE(stats->getClaimedGiftInLangForCountries("Japan", 1));
}

TEST_F(StatsManagerTest, AllCountriesPlayedNeedsEveryCountry) {
    EXPECT_FALSE(stats->checkAllCountriesPlayed());
    stats->updateIsCountryPlayed("India");
    stats->updateIsCountryPlayed("Japan");
    EXPECT_FALSE(stats->checkAllCountriesPlayed());
    stats->updateIsCountryPlayed("America");
    EXPECT_TRUE(stats->checkAllCountriesPlayed());
    me_Language = "TAMIL";
    // The played flags belong to a language, so a country finished in English is still open in
    // Tamil.
    EXPECT_FALSE(stats->checkAllCountriesPlayed());

    ASSERT_TRUE(stats->LoadLevelMapDataFromText(R"({"Countries": []})"));
    // An empty country list has no unplayed country, so the check holds. Callers cannot take true
    // as proof that something was played.
    EXPECT_TRUE(stats->checkAllCountriesPlayed());
}

TEST_F(StatsManagerTest, LanguagesNeverShareProgress) {
    me_Language = "TAMIL";
    const auto before = WorldTestEnv::snapshot();
    // A first completion as the game screen and the level complete pop-up record it.
    stats->updatePlayedLevelCountForCountries("India", 1);
    stats->updateLangPlayedlevelCount(1, false);
    stats->updateLangBonusWordsCount(1);
    stats->updateIsClaimedGiftInLangForCountries("India", 0);
    stats->updateUnlockedGiftsCountInLangForCountries("India", 1);
    stats->updateIsCountryPlayed("India");
    stats->setCurrentCountry("India");

    for (const auto& [key, text] : WorldTestEnv::snapshot()) {
        // Entries that were there before with the same text are skipped. What remains is new or
        // changed, and its key has to name the language being played.
        if (before.count(key) && before.at(key) == text) continue;
        EXPECT_NE(key.find("TAMIL"), std::string::npos) << key << " changed outside TAMIL";
    }
    me_Language = "HINDI";
    EXPECT_EQ(stats->getPlayedLevelCountForCountries("India"), 0);
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 0);
    EXPECT_EQ(stats->getCurrentCountry(), "");
}

TEST_F(StatsManagerTest, FirstLaunchUnlocksOneCountryPerLanguage) {
    stats->InitialUnlockedCountryForLanguages();
    for (const auto& language : StatsManager::kLanguages) {
        me_Language = language;
        EXPECT_EQ(stats->getLangUnlockedCountryCount(), 1);
        // The unlocked country is the first in the language's picker order. English moves India to
        // the end and so begins with America.
        EXPECT_EQ(prefs()->getStringForKey("countriesUnlocked_" + language),
                  language == "ENGLISH" ? "America" : "India");
    }
}

TEST_F(StatsManagerTest, OneTimeResetClearsEveryCountryOnce) {
    // Progress is written in two languages and for different countries, so a reset that covered
    // only the current language or country would leave something behind.
    for (const auto& language : {"ENGLISH", "ODIA"}) {
        me_Language = language;
        stats->updatePlayedLevelCountForCountries("India", 1);
        stats->updateIsCountryPlayed("America");
        stats->updateUnlockedGiftsCountInLangForCountries("Japan", 2);
        stats->updateIsClaimedGiftInLangForCountries("Japan", 1);
    }
    stats->InitializeLaunchData();
    const auto afterFirst = WorldTestEnv::snapshot();
    for (const auto& language : StatsManager::kLanguages) {
        me_Language = language;
        EXPECT_EQ(stats->getPlayedLevelCountForCountries("India"), 0);
        EXPECT_FALSE(stats->checkIsCountryPlayed("America"));
        EXPECT_EQ(stats->getUnlockedGiftsCountInLangForCountries("Japan"), 0);
        EXPECT_FALSE(stats->getClaimedGiftInLangForCountries("Japan", 1));
        // India's 12 gifts have indices 0 to 11. The reset writes a flag for each, so the key for
        // 11 exists and the one for 12 does not.
        EXPECT_EQ(afterFirst.count("CountriesGiftsClaimed_India_" + language + "_11"), 1u);
        EXPECT_EQ(afterFirst.count("CountriesGiftsClaimed_India_" + language + "_12"), 0u);
        // Four places make no gift, so no claimed flag is written for them.
        EXPECT_EQ(afterFirst.count("CountriesGiftsClaimed_America_" + language + "_0"), 0u);
    }
    me_Language = "ENGLISH";
    // New progress is made between the two calls; without it a second reset would change nothing
    // and could not be told from no reset.
    stats->updatePlayedLevelCountForCountries("India", 1);
    const auto beforeSecond = WorldTestEnv::snapshot();
    stats->InitializeLaunchData();
    // Whole snapshots are compared, so a change to any stored key would show.
    EXPECT_EQ(WorldTestEnv::snapshot(), beforeSecond);
}

TEST_F(StatsManagerTest, PositionInTheLevelSequenceAddsTheCountriesBefore) {
    struct Case {
        int currLevel;
        int countryIndex;
        std::vector<std::string> played;
        int expected;
    };
    me_Language = "ENGLISH";
    // Counts as a cloud copy may bring them, larger than the fixture's own countries.
    prefs()->setIntegerForKey("countriesPlayedLevelCount_America_ENGLISH", 60);
    prefs()->setIntegerForKey("countriesPlayedLevelCount_Japan_ENGLISH", 40);
    stats->updateLangPlayedlevelCount(7, true);
    // The base is CurrLevel, or the language's played count of 7 when CurrLevel is -1. To it are
    // added the played levels of as many countries from the list as the index says: index 2 gives
    // 2 + 60 + 40 = 102, index 1 gives 2 + 60 = 62, and the fallback with Japan gives 7 + 40 = 47.
    const Case cases[] = {
        {2, 0, {}, 2},
        {2, 2, {"America", "Japan"}, 102},
        {2, 1, {"America", "Japan"}, 62},
        {-1, 0, {}, 7},
        {-1, 1, {"Japan"}, 47},
        // An index past the played list counts only the countries it holds.
        {3, 4, {"America"}, 63},
    };
    for (const Case& c : cases) {
        prefs()->setIntegerForKey("CurrLevel", c.currLevel);
        stats->setcurrentCountryindex(c.countryIndex);
        stats->setplayedCountriesArray(c.played);
        EXPECT_EQ(stats->getLevelSequencePosition(), c.expected) << c.currLevel << " " << c.countryIndex;
    }
}

TEST_F(StatsManagerTest, RunTimeValuesAreKeptAsGiven) {
    stats->setCurrentState("Delhi");
    stats->setLocations("", "Da", "Db");
    stats->setCurrentLevelLetters("C,A,T");
    EXPECT_EQ(stats->getCurrentState(), "Delhi");
    EXPECT_EQ(stats->getPrevLocation(), "");
    EXPECT_EQ(stats->getCurLocation(), "Da");
    EXPECT_EQ(stats->getNxtLocation(), "Db");
    EXPECT_EQ(stats->getCurrentLevelLetters(), "C,A,T");
    std::vector<std::string> played{"America"};
    stats->setplayedCountriesArray(played);
    // The manager keeps its own copy of the list, so what the caller appends afterwards does not
    // reach it.
    played.push_back("Japan");
    EXPECT_EQ(stats->getplayedCountriesArray(), std::vector<std::string>{"America"});
}

TEST_F(StatsManagerTest, LoadsThePlaceMapAsset) {
    env.writeAsset("Regions_Data.json", R"({"Countries": ["Peru"], "Cntry_States": {"Peru": ["A", "B", "C", "D", "E"]}})");
    stats->LoadLevelMapData();
    // Loading replaces the list that SetUp loaded, so only Peru is left. Its five places count one
    // level each.
    EXPECT_EQ(stats->getCountryList(), std::vector<std::string>{"Peru"});
    EXPECT_EQ(stats->getTotalLevelCountForCountries("Peru"), 5);
}

} // namespace
