// Every data file the game ships must pass the content checks.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace content {
namespace {

using test::asset;

class ShippedLanguage : public ::testing::TestWithParam<Language> {};

TEST_P(ShippedLanguage, WordListKeepsEveryLevelRule) {
    const Language& lang = GetParam();
    const BlockList blocked = BlockList::parse(test::source("tools/content/blocklist/" + std::string(lang.code) + ".txt"));
    ASSERT_GT(blocked.size(), 0u);
    WordFileStats stats;
    const Problems p = checkWordFile(asset("Data/" + std::string(lang.wordFile)), lang, blocked, &stats);
    EXPECT_TRUE(p.ok()) << p.text();
    EXPECT_GE(stats.levels, 190);
    EXPECT_EQ(stats.minLetters, 3);
    EXPECT_GE(stats.maxLetters, 6);
}

// Every answer of the journey and of the daily pool is a word the dictionary accepts whole (its recorded verdict)
// or one of our reviewed lists names.
TEST_P(ShippedLanguage, AnswersAreWordsOfTheDictionaryOrOurLists) {
    const Language& lang = GetParam();
    if (lang.scriptBase == 0) GTEST_SKIP() << "English answers are SCOWL's words, none a stem";
    std::set<std::string> words = readWordSet(test::source("tools/content/verdicts/" + std::string(lang.code) + ".txt"));
    ASSERT_GT(words.size(), 300u) << "the recorded verdict is missing";
    words.merge(readWordSet(test::source("tools/content/common/" + std::string(lang.code) + ".txt")));
    for (const std::string& file : {"Data/" + std::string(lang.wordFile), "Data/" + dailyFileOf(lang)}) {
        const Problems p = checkAnswersAreWords(asset(file), lang, words);
        EXPECT_TRUE(p.ok()) << file << "\n" << p.text();
    }
}

TEST_P(ShippedLanguage, StringsHoldEveryTagOfTheEnglishFile) {
    const Language& lang = GetParam();
    const Problems p = checkStrings(asset("LocalData/En_LocalizedData.json"), asset("LocalData/" + std::string(lang.stringFile)), lang);
    EXPECT_TRUE(p.ok()) << p.text();
}

TEST_P(ShippedLanguage, PlaceNamesMatchTheEnglishMapEntryForEntry) {
    const Language& lang = GetParam();
    if (lang.placeFile.empty()) GTEST_SKIP() << "English names come from the map itself";
    const Problems p = checkPlaceTranslation(asset("Regions_Data.json"), asset("RegionData/" + std::string(lang.placeFile)),
                                             asset("LocalData/" + std::string(lang.stringFile)), lang);
    EXPECT_TRUE(p.ok()) << p.text();
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ShippedLanguage, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedContent, PlaceMapHasTheJourneysCountriesAndLevels) {
    std::map<std::string, int> counts;
    const Problems p = checkPlaceMap(asset("Regions_Data.json"), &counts);
    EXPECT_TRUE(p.ok()) << p.text();
    int total = 0;
    for (const auto& [country, n] : counts) total += n;
    EXPECT_EQ(counts["India"], 90);
    EXPECT_EQ(total, 190);
}

TEST(ShippedContent, GoalFilesMatchTheFixedListsAndTheMap) {
    std::map<std::string, int> counts;
    checkPlaceMap(asset("Regions_Data.json"), &counts);
    const Problems a = checkAchievements(asset("AchievementsData.json"), counts);
    EXPECT_TRUE(a.ok()) << a.text();
    const Problems m = checkMissions(asset("DailyEventsData.json"));
    EXPECT_TRUE(m.ok()) << m.text();
}

}  // namespace
}  // namespace content
