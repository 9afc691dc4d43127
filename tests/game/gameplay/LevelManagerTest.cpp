/*
 * Checks how level data is chosen, parsed and put in order. The pure string tests feed text
 * straight to the static functions of LevelManager, while the fixture tests write word-list files
 * into a private asset folder, set preferences and construct a real manager. That manager works
 * out a position from the preferences, picks the file of the current language, reads one entry,
 * and may then raise the stored count of completed levels. Preferences, country list, language and
 * search paths are shared state, so they must be set before the manager is constructed.
 */
#include "AppTestEnv.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "gameplay/CloudSeam.h"
#include "gameplay/LevelManager.h"
#include "world/StatsManager.h"

#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Words = std::vector<std::string>;

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

// Word-list files of a test live in their own asset folder, searched before the real assets.
class LevelManagerTest : public ::testing::Test {
protected:
    // With country index 0 and no played countries, nothing is added to the position, so a test's
    // "CurrLevel" value is directly the entry it asks for. The search path goes in front so that a
    // test's file wins over a real one of the same name.
    void SetUp() override {
        m_assets = env.dataDir() / "assets";
        std::filesystem::create_directories(m_assets / "Data");
        engine::FileUtils::getInstance()->addSearchPath(m_assets.string(), true);
        StatsManager::getInstance()->setcurrentCountryindex(0);
        StatsManager::getInstance()->setplayedCountriesArray({});
    }
    // Search paths and observer outlive the test. The observer in particular may hold a reference
    // to a counter on the finished test's stack, so it has to be replaced before anything can call
    // it again.
    void TearDown() override {
        engine::FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
        setCloudPushObserver({});
    }

    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a manager can read it.
    void writeWordList(const std::string& file, const std::string& text) {
        std::ofstream(m_assets / "Data" / file) << text;
    }

    // A file of `count` levels whose entry i has the single answer word "A,B" plus one marker bonus word "i".
    static std::string numberedLevels(int count) {
        // The marker makes the loaded entry visible: a manager whose bonus array is "150" has read
        // entry 150. Each entry keeps a valid letter list and answer, since an entry without them
        // would be refused.
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            if (i) text += ",";
            text += R"({"L":"A,B","W":["A,B","B,A"],"B":[")" + std::to_string(i) + R"("]})";
        }
        return text + "]";
    }

    AppTestEnv env;
    std::filesystem::path m_assets;
};

// The order of equal lengths is part of the expected result, because rows of the grid follow it.
// The sort swaps position i with any later, shorter word at once. For lengths 4, 4, 3 the first A
// swaps with C, giving C, B, A, and the equal B and A then stay put; a stable sort would give C,
// A, B. Words with fewer than two letters are dropped.
TEST(LevelSorting, AnswersAreOrderedByLetterCountWithTheLoadersExchangeSort) {
    struct Case {
        Words in;
        Words out;
    };
    const Case cases[] = {
        {{"A,T", "C,A,T", "A", "T,A,C,T", "S,A,T"}, {"A,T", "C,A,T", "S,A,T", "T,A,C,T"}},
        // lengths 4 (A), 3 (B), 3 (C), 5 (D) -> B, C, A, D
        {{"A,A,A,A", "B,B,B", "C,C,C", "D,D,D,D,D"}, {"B,B,B", "C,C,C", "A,A,A,A", "D,D,D,D,D"}},
        // lengths 4 (A), 4 (B), 3 (C) -> C, B, A: equal lengths can change places through a shorter one
        {{"A,A,A,A", "B,B,B,B", "C,C,C"}, {"C,C,C", "B,B,B,B", "A,A,A,A"}},
        {{"Q", "", ",,"}, {}},
        // empty pieces are not letters
        {{"C,,A,T,"}, {"C,A,T"}},
        {{"ಕ,ನ್ನ,ಡ", "ನ್ನ,ಡ"}, {"ನ್ನ,ಡ", "ಕ,ನ್ನ,ಡ"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelManager::sortedAnswers(c.in), c.out);
}

// Counts run over the answers but only for letters on the wheel. T gets 5 here: one each from
// "A,T", "C,A,T" and "S,A,T" and two from "T,A,C,T".
TEST(LevelSorting, LetterCountsCoverEveryDistinctWheelLetter) {
    const auto counts = LevelManager::countLetters({"C", "A", "T", "S"}, {"A,T", "C,A,T", "S,A,T", "T,A,C,T"});
    EXPECT_EQ(counts, (std::map<std::string, int>{{"A", 4}, {"C", 2}, {"S", 1}, {"T", 5}}));

    // A letter that is twice on the wheel is still one key and is not counted twice, and Z, which
    // is not on the wheel, gets no entry.
    const auto repeated = LevelManager::countLetters({"T", "A", "T"}, {"T,A,T", "Z,A"});
    EXPECT_EQ(repeated, (std::map<std::string, int>{{"A", 2}, {"T", 2}}));
}

// The one-letter answer "A" is dropped, text after the closing bracket is tolerated and unknown
// members are ignored. The bonus word "T,A,T" does not enter the counts: T is 3 from "T,A" and
// "A,T,T" alone.
TEST(LevelReading, TakesTheLettersAnswersAndBonusWordsOfTheEntry) {
    LevelContent level;
    ASSERT_TRUE(LevelManager::readLevelFromText(
        R"([{"L":"X,Y"},{"L":"T,A,T","W":["T,A","A","A,T,T"],"B":["T,A,T"],"extra":1}] trailing text)", 1, level));
    EXPECT_EQ(level.letters, (Words{"T", "A", "T"}));
    EXPECT_EQ(level.answers, (Words{"T,A", "A,T,T"}));
    EXPECT_EQ(level.bonus, (Words{"T,A,T"}));
    EXPECT_EQ(level.letterCounts, (std::map<std::string, int>{{"A", 2}, {"T", 3}}));
    EXPECT_EQ(level.entryIndex, 1);
}

TEST(LevelReading, PastTheEndPlaysTheSecondEntryAndOneEntryFilesTheirOnly) {
    const std::string two = R"([{"L":"A,B","W":["A,B"],"B":["first"]},{"L":"A,B","W":["A,B"],"B":["second"]}])";
    // One past the end, far past it and negative all fall back to index 1, the second entry, not
    // to the first or the last.
    for (int index : {2, 300, -1}) {
        LevelContent level;
        ASSERT_TRUE(LevelManager::readLevelFromText(two, index, level)) << index;
        EXPECT_EQ(level.bonus, Words{"second"}) << index;
    }
    // With a single entry there is no index 1, so the fallback becomes 0.
    LevelContent only;
    ASSERT_TRUE(LevelManager::readLevelFromText(R"([{"L":"A,B","W":["A,B"]}])", 5, only));
    EXPECT_EQ(only.entryIndex, 0);
}

// Covers text that is not a complete array, entries that are not objects, letters that are absent
// or empty, and answer lists with no word of two or more letters left after filtering.
TEST(LevelReading, UnusableEntriesHandNothingOut) {
    const char* unusable[] = {
        "",
        "not json",
        "[",
        R"([{"L":"A,B","W":["A,B"])",
        "{}",
        "[]",
        "[1]",
        R"(["A,B"])",
        R"([null])",
        R"([{"L":5,"W":["A,B"]}])",
        R"([{"L":["A","B"],"W":["A,B"]}])",
        R"([{"L":"","W":["A,B"]}])",
        R"([{"L":",,,","W":["A,B"]}])",
        R"([{"L":"A,B"}])",
        R"([{"L":"A,B","W":"A,B"}])",
        R"([{"L":"A,B","W":[1,null,{},["A","B"]]}])",
        R"([{"L":"A,B","W":["A","B"]}])",
        R"([{"W":["A,B"]}])",
    };
    for (const char* text : unusable) {
        LevelContent level;
        // The marker shows that a refused entry leaves the caller's struct as it was, so a caller
        // may keep its old content after a false return.
        level.letters = {"untouched"};
        EXPECT_FALSE(LevelManager::readLevelFromText(text, 0, level)) << text;
        EXPECT_EQ(level.letters, Words{"untouched"}) << text;
    }
}

TEST(LevelReading, MembersOfTheWrongTypeAreSkippedOneByOne) {
    LevelContent level;
    ASSERT_TRUE(LevelManager::readLevelFromText(R"([{"L":"A,B","W":[7,"A,B",false],"B":"A,B"}])", 0, level));
    EXPECT_EQ(level.answers, Words{"A,B"});
    EXPECT_TRUE(level.bonus.empty());
}

// A parser that recursed once per bracket without a limit could exhaust the stack at 200000
// levels. The second half puts 100000 empty pieces before the two real letters.
TEST(LevelReading, SurvivesDeepNestingAndLongLines) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    LevelContent level;
    EXPECT_FALSE(LevelManager::readLevelFromText(deep, 0, level));
    EXPECT_TRUE(LevelManager::validateText(deep).empty());

    const std::string longLetters = R"([{"L":")" + std::string(100000, ',') + R"(A,B","W":["A,B"]}])";
    ASSERT_TRUE(LevelManager::readLevelFromText(longLetters, 0, level));
    EXPECT_EQ(level.letters, (Words{"A", "B"}));
}

// An entry with a single answer is reported as short. Of "D,O,G" only D is reported and of "C,O,D"
// only O, so a word gives one line, for its first letter missing from the wheel. The number 7 and
// the entry without answers add no line.
TEST(LevelReading, ValidationReportsShortWordListsAndForeignLetters) {
    const auto lines = LevelManager::validateText(
        R"([{"L":"C,A,T","W":["C,A,T"]},{"L":"C,A,T","W":["C,A,T","D,O,G","C,O,D"]},7,{"L":"A"}])");
    EXPECT_EQ(lines, (Words{"\n empty_words-->0\n", "\n level-->1\n\n letter-->D\n", "\n level-->1\n\n letter-->O\n"}));
}

TEST(WordListFiles, EveryLanguageHasItsFileAndUnknownNamesPlayEnglish) {
    EXPECT_EQ(LevelManager::getWordListFile("BANGLA"), "Data/Bengali_Data.json");
    EXPECT_EQ(LevelManager::getWordListFile("TAMIL"), "Data/Tamil_Data.json");
    EXPECT_EQ(LevelManager::getWordListFile("KLINGON"), "Data/English_Data.json");
    for (const std::string& language : StatsManager::kLanguages) {
        EXPECT_NE(LevelManager::getWordListFile(language), "") << language;
    }
}

// The position is the sum of the counts of the countries before the index, plus "CurrLevel", or
// plus the completed count when "CurrLevel" is -1. Index 2 gives 60 + 40 + 2 = 102, and -1 at
// index 1 gives 60 + 7 = 67. Index 9 lies beyond the three countries, so all of them are added:
// 109.
TEST_F(LevelManagerTest, PositionAddsTheLevelsOfTheCountriesBeforeTheCurrentOne) {
    struct Case {
        int currLevel;
        int countryIndex;
        int completed;
        int expected;
    };
    StatsManager* stats = StatsManager::getInstance();
    stats->setplayedCountriesArray({"America", "Brazil", "Canada"});
    prefs()->setIntegerForKey("countriesPlayedLevelCount_America_ENGLISH", 60);
    prefs()->setIntegerForKey("countriesPlayedLevelCount_Brazil_ENGLISH", 40);
    prefs()->setIntegerForKey("countriesPlayedLevelCount_Canada_ENGLISH", 9);
    const Case cases[] = {{2, 0, 0, 2}, {2, 2, 0, 102}, {-1, 0, 7, 7}, {-1, 1, 7, 67}, {0, 9, 0, 109}};
    for (const Case& c : cases) {
        prefs()->setIntegerForKey("CurrLevel", c.currLevel);
        prefs()->setIntegerForKey("levelNumENGLISH", c.completed);
        stats->setcurrentCountryindex(c.countryIndex);
        EXPECT_EQ(LevelManager::computeLevelIndex(), c.expected) << c.currLevel << " " << c.countryIndex;
    }
}

TEST_F(LevelManagerTest, LoadsTheEntryOfTheCurrentLanguagesFile) {
    writeWordList("English_Data.json", numberedLevels(300));
    writeWordList("Bengali_Data.json", R"([{"L":"ক,ল,ম","W":["ক,ল","ক,ল,ম"]}])");
    prefs()->setIntegerForKey("CurrLevel", 150);
    auto* english = new LevelManager(nullptr);
    EXPECT_TRUE(english->isLevelLoaded());
    EXPECT_EQ(english->getBonusArray(), Words{"150"});
    english->release();

    // The 300 entries end at index 299, so this position takes the second-entry fallback.
    prefs()->setIntegerForKey("CurrLevel", 300);
    auto* pastEnd = new LevelManager(nullptr);
    EXPECT_EQ(pastEnd->getBonusArray(), Words{"1"});
    EXPECT_EQ(pastEnd->getLevelIndex(), 1) << "the index is the entry played";
    pastEnd->release();

    me_Language = "BANGLA";
    prefs()->setIntegerForKey("CurrLevel", 0);
    auto* bangla = new LevelManager(nullptr);
    EXPECT_EQ(bangla->getWordsArray(), (Words{"ক,ল", "ক,ল,ম"}));
    EXPECT_EQ(bangla->getLetterCounts().at("ক"), 2);
    bangla->release();
}

TEST_F(LevelManagerTest, MissingOrBrokenFilesLoadNothing) {
    me_Language = "ODIA";
    // Replacing the whole list, not adding to it, keeps the real asset folder out of the search,
    // so the Odia file is truly missing until the test writes a broken one.
    engine::FileUtils::getInstance()->setSearchPaths({m_assets.string()});
    auto* missing = new LevelManager(nullptr);
    EXPECT_FALSE(missing->isLevelLoaded());
    missing->release();

    writeWordList("Odia_Data.json", "[{\"L\":\"A,B\",\"W\":[\"A,");
    auto* broken = new LevelManager(nullptr);
    EXPECT_FALSE(broken->isLevelLoaded());
    EXPECT_TRUE(broken->getLettersArray().empty());
    broken->release();
}

// The correction needs a signed-in player and runs once per language, guarded by the
// "update_level_" flag. It only raises the count: 50 becomes 120, but 80 is not lowered to 10. A
// push happens only when the count changes.
TEST_F(LevelManagerTest, CloudCorrectionRaisesTheCompletedCountOncePerLanguage) {
    writeWordList("English_Data.json", numberedLevels(200));
    writeWordList("Hindi_Data.json", numberedLevels(200));
    int pushes = 0;
    setCloudPushObserver([&] { ++pushes; });
    StatsManager* stats = StatsManager::getInstance();
    // The manager does its work in the constructor, so it can be released at once.
    auto open = [](int level) { prefs()->setIntegerForKey("CurrLevel", level), (new LevelManager(nullptr))->release(); };

    open(120); // not signed in: nothing happens
    EXPECT_EQ(pushes, 0);
    EXPECT_FALSE(prefs()->getBoolForKey("update_level_ENGLISH", false));

    GameController::getInstance()->setStringForKey("connectAs", "facebook");
    stats->updateLangPlayedlevelCount(50, true);
    open(120);
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 120);
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(prefs()->getBoolForKey("update_level_ENGLISH", false));
    // The flag is now set, so position 130 no longer lifts the count.
    open(130);
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 120);
    EXPECT_EQ(pushes, 1);

    // A position past a five-level list plays its second entry, and the correction runs on that.
    me_Language = "TAMIL";
    writeWordList("Tamil_Data.json", numberedLevels(5));
    stats->updateLangPlayedlevelCount(0, true);
    open(40);
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 1);
    EXPECT_TRUE(prefs()->getBoolForKey("update_level_TAMIL", false));

    me_Language = "HINDI";
    stats->updateLangPlayedlevelCount(80, true);
    open(10); // already further: the flag is set, nothing else
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 80);
    // One push came from English and one from Tamil; Hindi added none.
    EXPECT_EQ(pushes, 2);
    EXPECT_TRUE(prefs()->getBoolForKey("update_level_HINDI", false));
}

} // namespace
