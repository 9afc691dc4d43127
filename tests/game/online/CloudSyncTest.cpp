// The merge of cloud progress into local progress, and the rebuild of a language's journey from a level count.
#include "AppTestEnv.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "platform/InterfaceManagerInstance.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

/// Records the cloud calls the game makes.
class CloudRecorder : public InterfaceManager {
public:
    // All calls go into one list as plain text, so a single comparison covers which calls were
    // made, with what values and in what order.
    std::vector<std::string> calls;
    void pushDataToUserdata(const std::string& id, const std::string& name, const std::string& url,
                            const std::string& language, int levels, int coins) override {
        calls.push_back("record " + id + " " + name + " " + url + " " + language + " " + std::to_string(levels) +
                        " " + std::to_string(coins));
    }
    void pushFirebaseUserLanguageData(const std::string& id, const std::string& language, int levels,
                                      int coins) override {
        calls.push_back("progress " + id + " " + language + " " + std::to_string(levels) + " " +
                        std::to_string(coins));
    }
    void getLeaderBoardJson(const std::string& language) override { calls.push_back("leaderboard " + language); }
    void getUserLanguageDataJson(const std::string& id) override { calls.push_back("userdata " + id); }
};

class CloudSyncTest : public ::testing::Test {
protected:
    // Starts each test signed in, with 12 levels and 500 coins. These steps must leave the
    // recorder empty, because the signed-out test checks for no calls without clearing it first.
    void SetUp() override {
        InterfaceManagerInstance::getInstance()->setInterfaceManager(&host);
        StatsManager::getInstance()->LoadLevelMapData();
        prefs()->setStringForKey("connectAs", "facebook");
        prefs()->setStringForKey("facebookID", "u00000000000000aa");
        prefs()->setStringForKey("facebookName", "Ann");
        prefs()->setStringForKey("profileUrl", "http://p/ann.png");
        me_Language = "ENGLISH";
        // The coin count lives in two places, this global and the "Coins" preference. Both are set
        // to the same value, and the merge is expected to keep them equal.
        me_iCoinCount = 500;
        prefs()->setIntegerForKey("Coins", 500);
        StatsManager::getInstance()->updateLangPlayedlevelCount(12, true);
        coinEvents = 0;
        // Counting the events lets a case demand exactly one when the coins grow and none when
        // only the levels do.
        m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "UpdateCoins", [this](engine::EventCustom*) { ++coinEvents; });
    }

    // Builds the smallest answer the merge accepts: user id, then language, then the two counts.
    // The id has to equal the facebookID stored in SetUp, or the merge would take the data for
    // another user's.
    static std::string cloud(int levels, int coins, const std::string& language = "ENGLISH") {
        return R"({"u00000000000000aa":{")" + language + R"(":{"currentLevel":)" + std::to_string(levels) +
               R"(,"coinCount":)" + std::to_string(coins) + "}}}";
    }

    // Declared before host, so it is built first and destroyed last.
    AppTestEnv env;
    CloudRecorder host;
    int coinEvents = 0;
    engine::EventListenerCustom* m_listener = nullptr;
};

TEST_F(CloudSyncTest, TheMergeTakesOnlyLargerCloudValuesAndPushesOnceWhenSomethingChanged) {
    const std::string pushed = "record u00000000000000aa Ann http://p/ann.png ENGLISH";
    // Levels and coins are merged separately: a cloud copy with 25 levels and 100 coins gives 25
    // levels but keeps the local 500 coins. Whatever grows, both merged values are pushed. Counts
    // of the wrong type, "80" as a string and 1e9 as a floating-point number, are ignored although
    // they are larger.
    const struct {
        const char* what;
        std::string json;
        int levels, coins, events;
        std::vector<std::string> calls;
    } cases[] = {
        {"equal levels, fewer coins", cloud(12, 100), 12, 500, 0, {}},
        {"fewer of both", cloud(3, 10), 12, 500, 0, {}},
        {"more coins", cloud(12, 900), 12, 900, 1,
         {pushed + " 12 900", "progress u00000000000000aa ENGLISH 12 900", "leaderboard ENGLISH"}},
        {"more levels", cloud(25, 100), 25, 500, 0,
         {pushed + " 25 500", "progress u00000000000000aa ENGLISH 25 500", "leaderboard ENGLISH"}},
        {"more of both", cloud(25, 900), 25, 900, 1,
         {pushed + " 25 900", "progress u00000000000000aa ENGLISH 25 900", "leaderboard ENGLISH"}},
        {"another language only", cloud(80, 9000, "HINDI"), 12, 500, 0, {}},
        {"another user", R"({"u00000000000000bb":{"ENGLISH":{"currentLevel":80,"coinCount":9000}}})", 12, 500, 0, {}},
        {"user is null", R"({"u00000000000000aa":null})", 12, 500, 0, {}},
        {"counts of the wrong type", R"({"u00000000000000aa":{"ENGLISH":{"currentLevel":"80","coinCount":1e9}}})",
         12, 500, 0, {}},
        {"not JSON", "{\"u00000000000000aa\":", 12, 500, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that takes over cloud values raises the stored ones, and the next case counts on
        // starting from 12 and 500 again.
        StatsManager::getInstance()->updateLangPlayedlevelCount(12, true);
        me_iCoinCount = 500;
        prefs()->setIntegerForKey("Coins", 500);
        // Cleared after the values are put back, so that only what the merge itself does is
        // compared.
        host.calls.clear();
        coinEvents = 0;
        GameController::getInstance()->updateUserDataInGame(c.json);
        EXPECT_EQ(StatsManager::getInstance()->getLangPlayedlevelCount(), c.levels);
        EXPECT_EQ(me_iCoinCount, c.coins);
        EXPECT_EQ(prefs()->getIntegerForKey("Coins"), c.coins);
        EXPECT_EQ(coinEvents, c.events);
        // The order counts as well: the user record, then the language progress, and the
        // leaderboard request last.
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST_F(CloudSyncTest, WithoutASignInNothingIsMergedPushedOrAsked) {
    // Emptying connectAs is enough to be signed out. The facebookID is still stored and must not
    // be used.
    prefs()->setStringForKey("connectAs", "");
    // Both values are larger than the local ones, so a merge that ran by mistake would show in the
    // level count.
    GameController::getInstance()->updateUserDataInGame(cloud(80, 9000));
    GameController::getInstance()->updateUserDataToFireBase();
    GameController::getInstance()->getUserLanguageData();
    EXPECT_EQ(StatsManager::getInstance()->getLangPlayedlevelCount(), 12);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(CloudSyncTest, AnEmptyTextMergesTheStoredCopy) {
    // 30 levels are more than the local 12, so the merge of the stored copy is visible in the
    // count.
    prefs()->setStringForKey("UserlangData", cloud(30, 100));
    GameController::getInstance()->updateUserDataInGame("");
    EXPECT_EQ(StatsManager::getInstance()->getLangPlayedlevelCount(), 30);
    // The global ends up holding the text that was really merged, not the empty argument.
    EXPECT_EQ(me_strUserDataJson, cloud(30, 100));
}

// Country played counts of the rebuilt language, in the rebuild's country order, as "n+" (complete) or "n".
std::vector<std::string> journey(const std::vector<std::string>& countries) {
    std::vector<std::string> shown;
    for (const auto& country : countries) {
        // The language part of the key comes from the global, so me_Language has to be set before
        // this is called. India in Hindi is read from countriesPlayedLevelCount_India_HINDI.
        const std::string key = "countriesPlayedLevelCount_" + country + "_" + me_Language;
        const bool complete = prefs()->getBoolForKey("country_" + country + "_" + me_Language);
        shown.push_back(std::to_string(prefs()->getIntegerForKey(key)) + (complete ? "+" : ""));
    }
    return shown;
}

TEST_F(CloudSyncTest, TheRebuildWritesCompleteAndPartialCountriesForTheCount) {
    const std::vector<std::string> english = {"America", "Australia", "England", "Russia",  "Indonesia", "Japan",
                                              "Brazil",  "France",    "Canada",  "Germany", "India"};
    // In Hindi the journey opens with India and its 90 levels, whereas in English India comes
    // last, after ten countries of 10 levels.
    const std::vector<std::string> indian = {"India", "America", "Australia"};
    // 25 levels in English fill America and Australia with 10 each and leave 5 for England. 115
    // levels fill ten countries and leave 15 for India. 95 levels in Hindi fill India with 90 and
    // leave 5 for America. The unlocked count is the complete countries plus the one that follows:
    // 2 + 1 = 3 for 25 levels.
    const struct {
        const char* language;
        int count;
        std::vector<std::string> countries, expected;
        int unlocked, giftsOfLast;
    } cases[] = {
        {"ENGLISH", 7, {"America", "Australia"}, {"7", "0"}, 1, 1},
        {"ENGLISH", 25, {"America", "Australia", "England", "Russia"}, {"10+", "10+", "5", "0"}, 3, 0},
        {"ENGLISH", 115, english, {"10+", "10+", "10+", "10+", "10+", "10+", "10+", "10+", "10+", "10+", "15"}, 11, 3},
        {"HINDI", 95, indian, {"90+", "5", "0"}, 2, 0},
        {"HINDI", 100, indian, {"90+", "10+", "0"}, 3, 0},
        // A single level past a complete country is left unwritten, as it always has been.
        {"HINDI", 91, indian, {"90+", "0", "0"}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        // Wiped so that a longer journey of an earlier case cannot leave counts behind that this
        // one does not write.
        prefs()->clear();
        me_Language = c.language;
        StatsManager::getInstance()->updateInGameLevelDataFromUserData(c.count);
        EXPECT_EQ(journey(c.countries), c.expected);
        // The unlocked count is compared only from 10 levels on, the point at which the first
        // English country is complete.
        if (c.count >= 10) {
            EXPECT_EQ(prefs()->getIntegerForKey(std::string("countriesUnlockedCount_") + c.language), c.unlocked);
        }
        // Holds the total over all countries, not the level within the current one.
        EXPECT_EQ(prefs()->getIntegerForKey("level"), c.count);
    }
    // Gifts: a complete India has all 18 claimed; 15 levels of India in English make 3 gifts due and claimed.
    prefs()->clear();
    me_Language = "HINDI";
    StatsManager::getInstance()->updateInGameLevelDataFromUserData(95);
    // One gift falls due for every five levels: 90 / 5 = 18 for India, and 5 / 5 = 1 for America
    // below. Gifts are numbered from 0, so 17 is India's last one and 1 would be America's second.
    EXPECT_EQ(StatsManager::getInstance()->getUnlockedGiftsCountInLangForCountries("India"), 18);
    EXPECT_TRUE(StatsManager::getInstance()->getClaimedGiftInLangForCountries("India", 17));
    EXPECT_EQ(StatsManager::getInstance()->getUnlockedGiftsCountInLangForCountries("America"), 1);
    EXPECT_TRUE(StatsManager::getInstance()->getClaimedGiftInLangForCountries("America", 0));
    EXPECT_FALSE(StatsManager::getInstance()->getClaimedGiftInLangForCountries("America", 1));
}

TEST_F(CloudSyncTest, TheRebuildSwitchesOffTheTutorialsThePlayerHasPassed) {
    const char* keys[] = {"TutorialStart", "TutorialHint", "Tutorialshuffle", "TutorialREVEAL"};
    // Each row holds for its exact count. 1 switches off the first two tutorials, 3 the shuffle
    // one as well, 7 none at all and 8 all four.
    const struct {
        int count;
        std::vector<bool> stillOn; // in the order of keys
    } cases[] = {
        {1, {false, false, true, true}}, {3, {false, false, false, true}},
        {7, {true, true, true, true}},   {8, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // A tutorial that one case switched off would stay off, so all are switched on again for
        // the next.
        for (const char* key : keys) prefs()->setBoolForKey(key, true);
        StatsManager::getInstance()->updateInGameLevelDataFromUserData(c.count);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(prefs()->getBoolForKey(keys[i]), c.stillOn[i]) << keys[i];
    }
}

TEST_F(CloudSyncTest, AppleSignInStoresTheIdWithoutDotsAndAFailureEmptiesIt) {
    GameController::getInstance()->connectedToAppleId("001.abc.77", "Bo");
    EXPECT_EQ(prefs()->getStringForKey("connectAs", ""), "Apple");
    EXPECT_EQ(prefs()->getStringForKey("AppleId", ""), "001abc77");
    // The facebookID from SetUp is still stored, so this shows that connectAs decides which id is
    // used.
    EXPECT_EQ(GameController::getInstance()->getCloudUserId(), "001abc77");
    GameController::getInstance()->FailedToConnectAppleId();
    // The default "x" tells an emptied value from a missing one: a missing key would give "x"
    // back.
    EXPECT_EQ(prefs()->getStringForKey("connectAs", "x"), "");
    EXPECT_EQ(GameController::getInstance()->getCloudUserId(), "");
}

} // namespace
