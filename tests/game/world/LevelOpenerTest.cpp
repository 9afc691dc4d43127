/*
 * Checks what opening a level stores: the level number, the state, the neighbouring places and the
 * position in the whole sequence of countries. Each test picks a language, calls
 * prepareCurrentCountry to settle the country, and then opens or describes levels by number. The
 * country has to be settled first, because the same level number means another place in another
 * country. Results are read back from StatsManager and Preferences, which all tests in the process
 * share.
 */
#include "support/WorldTestEnv.h"

#include "app/Globals.h"
#include "localisation/LanguageTranslator.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"

#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

namespace {

class LevelOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.writeAsset("Regions_Data.json", kPlaceMapFixture);
        // Twelve states, as many as the English fixture lists for India, because translated names
        // are matched by index.
        env.writeAsset("RegionData/Hindi_Reg_Data.json", R"({
          "Cntry_States": {"भारत": ["स1", "दिल्ली", "स3", "स4", "स5", "स6", "स7", "स8", "स9", "स10", "स11", "स12"]},
          "India_Regions": {"स1": ["क", "ख", "ग", "घ", "ङ"], "दिल्ली": ["च", "छ", "ज", "झ", "ञ"],
                            "स3": ["ट", "ठ", "ड", "ढ", "ण"]}
        })");
        env.writeAsset("LocalData/Hindi_LocalizedData.json", R"({"India": "भारत"})");
        env.writeAsset("LocalData/En_LocalizedData.json", R"({"India": "India"})");
        stats->LoadLevelMapData();
        stats->InitialUnlockedCountryForLanguages();
        // The StatsManager singleton outlives a test, so run-time values left by an earlier test
        // are cleared by hand; the fresh preferences store does not reach them.
        stats->setCurrentState("");
        stats->setLocations("", "", "");
    }

    WorldTestEnv env;
    StatsManager* stats = StatsManager::getInstance();
};

TEST_F(LevelOpenerTest, OpeningAPlaceStoresItsNeighbours) {
    me_Language = "ENGLISH";
    prepareCurrentCountry();
    // India goes last in English, so the first country is America.
    ASSERT_EQ(stats->getCurrentCountry(), "America");
    EXPECT_EQ(stats->getCurrentCountryIndex(), 0);
    EXPECT_EQ(stats->getNextUnlockCountry(), "Japan");
    EXPECT_TRUE(stats->getplayedCountriesArray().empty());

    struct Case {
        int level;
        const char *state, *previous, *current, *next;
    };
    // In America a level is a place itself, so level 2 has P1 and P3 as neighbours. At either end
    // of the country the missing neighbour is an empty string.
    const Case cases[] = {
        {1, "P1", "", "P1", "P2"},
        {2, "P2", "P1", "P2", "P3"},
        {4, "P4", "P3", "P4", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(storeLevelOpening(c.level));
        // The stored level counts from zero: opening level 4 stores 3.
        EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("CurrLevel"), c.level - 1);
        EXPECT_EQ(stats->getCurrentState(), c.state) << c.level;
        EXPECT_EQ(stats->getPrevLocation(), c.previous) << c.level;
        EXPECT_EQ(stats->getCurLocation(), c.current) << c.level;
        EXPECT_EQ(stats->getNxtLocation(), c.next) << c.level;
    }
    // Below the first and past the country's last place nothing opens and nothing is stored.
    for (int outside : {0, 5, 9}) EXPECT_FALSE(storeLevelOpening(outside)) << outside;
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("CurrLevel"), 3);
}

TEST_F(LevelOpenerTest, IndiaLevelsNameTheirRegionAndState) {
    me_Language = "HINDI";
    // The call takes no language, so me_Language has to be set before it.
    LanguageTranslator::getInstance()->LoadTranslationFile();
    prepareCurrentCountry();
    ASSERT_EQ(stats->getCurrentCountry(), "India");
    // Delhi comes first in Hindi: levels 1-5 are its regions, 6-10 those of the first state in the file.
    const LevelOpening first = describeLevelOpening(1);
    EXPECT_EQ(first.currentState, "Delhi");
    EXPECT_EQ(first.stateTranslated, "दिल्ली");
    EXPECT_EQ(first.previousLocation, "");
    EXPECT_EQ(first.currentLocation, "च");
    EXPECT_EQ(first.nextLocation, "छ");

    // Level 7 is index 6: 6 / 5 = 1 gives the second state in Hindi order, S1, and 6 % 5 = 1 gives
    // its second region.
    ASSERT_TRUE(storeLevelOpening(7));
    EXPECT_EQ(stats->getCurrentState(), "S1");
    EXPECT_EQ(stats->getCurLocation(), "ख");
    // The state itself is kept under its English name; the translated name goes to a preference of
    // its own.
    EXPECT_EQ(engine::Preferences::getInstance()->getStringForKey("CURR_STATE_TRANSLATE"), "स1");
}

TEST_F(LevelOpenerTest, PickerStateGivesTheLevelsPositionInTheSequence) {
    me_Language = "ENGLISH";
    engine::Preferences::getInstance()->setIntegerForKey("countriesUnlockedCount_ENGLISH", 3);
    // Each call counts one level, so the loops build up 4, 10 and 2 played levels.
    for (int i = 0; i < 4; ++i) stats->updatePlayedLevelCountForCountries("America", 1);
    for (int i = 0; i < 10; ++i) stats->updatePlayedLevelCountForCountries("Japan", 1);
    for (int i = 0; i < 2; ++i) stats->updatePlayedLevelCountForCountries("India", 1);
    stats->setCurrentCountry("India");
    prepareCurrentCountry();
    // English picker order is America, Japan, India, so India has index 2 and the two countries
    // before it form the played list.
    EXPECT_EQ(stats->getCurrentCountryIndex(), 2);
    EXPECT_EQ(stats->getplayedCountriesArray(), (std::vector<std::string>{"America", "Japan"}));
    ASSERT_TRUE(storeLevelOpening(3));
    // Opening level 3 stores 2, and the countries before India add their 4 and 10 played levels:
    // 16 in all.
    EXPECT_EQ(stats->getLevelSequencePosition(), 2 + 4 + 10);

    // Level end on a first completion, then the next level opens one further along.
    stats->updatePlayedLevelCountForCountries("India", 1);
    stats->updateLangPlayedlevelCount(1, false);
    // India's count has gone from 2 to 3, so level 4 opens, 3 is stored and the position moves
    // from 16 to 17.
    ASSERT_TRUE(storeLevelOpening(stats->getPlayedLevelCountForCountries("India") + 1));
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("CurrLevel"), 3);
    EXPECT_EQ(stats->getLevelSequencePosition(), 3 + 4 + 10);
}

} // namespace
