/*
 * Follows achievements from loading to claiming. The list comes from the player's writable copy if
 * that has content, otherwise from the asset; a reported tag raises the counts of matching goals,
 * and the completion check unlocks those at their target, shows a toast and saves. Progress lives
 * in the singleton and the JSON file, while the preferences remember which unlocks were already
 * shown. relaunch() drops only the singleton, so whatever a test still sees afterwards came from
 * the file or the preferences.
 */
#include "GoalFixtures.h"
#include "GoalsTestEnv.h"

#include "goals/AchievementManager.h"
#include "goals/AchievementToasts.h"
#include "goals/GoalCatalog.h"
#include "world/StatsManager.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {
constexpr const char* kFile = AchievementManager::kFileName;

// Fetched anew on every use, because relaunch() drops the singleton and a pointer kept from before
// would refer to the old object.
AchievementManager* manager() {
    return AchievementManager::getInstance();
}

// Reports one event the way every sender does: the report, then the completion check.
void report(const std::string& tag) {
    // The count has to go up before the check runs, so that the report which reaches the target
    // also unlocks the goal.
    manager()->OnAchievementUpdate(tag, 1);
    manager()->CheckAllAchievementsComplete();
}

std::vector<int> counts() {
    return currentCounts(manager()->GetAchievements());
}

// Toasts are counted as children of the scene, so a test must start one with runScene() before it
// reports anything.
int toastCount(engine::Scene* scene) {
    return countChildrenOfType<AchievementToasts>(scene);
}

class AchievementManagerTest : public ::testing::Test {
protected:
    // The asset must exist before anything touches the singleton: the first test expects a full
    // list without ever asking for a load.
    void SetUp() override { env.writeAsset(kFile, kAchievementsFixture); }

    // A new launch: the singleton is built afresh from whichever copy is there.
    static void relaunch() {
        GoalsTestEnv::dropGoalEngines();
        manager()->LoadAchievementJson();
    }

    GoalsTestEnv env;
};

TEST_F(AchievementManagerTest, FreshInstallReadsTheAssetThenTheWritableCopyTakesOver) {
    ASSERT_EQ(manager()->GetAchievements().size(), 4u);
    // Loading alone writes nothing; the writable copy appears only with a save.
    EXPECT_FALSE(env.hasLive(kFile));
    report("words");
    manager()->SaveAchievements();
    ASSERT_TRUE(env.hasLive(kFile));

    // A later asset (an update of the app) no longer matters once the player has a copy of their own.
    env.writeAsset(kFile, R"({"Achievements":[]})");
    relaunch();
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 1, 0}));

    // An empty copy counts as none.
    env.writeLive(kFile, "");
    env.writeAsset(kFile, kAchievementsFixture);
    relaunch();
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
}

// Compares the text itself and not the parsed values, so a change in spacing or member order fails
// here. The searches for ": " and ", " work only as long as no name or tag in the fixture contains
// them.
TEST_F(AchievementManagerTest, SavedFileIsCompactWithMembersInFileOrder) {
    report("Indialevel");
    ASSERT_TRUE(manager()->SaveAchievements());
    const std::string text = env.readLive(kFile);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(": "), std::string::npos);
    EXPECT_EQ(text.find(", "), std::string::npos);
    // The closing brackets are part of the expected text, which also proves that this achievement
    // is the last one in the file.
    EXPECT_NE(text.find(R"({"Name":"Complete all levels of India","CurrCount":1,"KeyTag":"Indialevel","Target":2,)"
                        R"("Reward":100,"RewardClaimed":false,"Status":false}]})"),
              std::string::npos)
        << text;
    // rfind() with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(text.rfind(R"({"Achievements":[{"Name":"Use Hint for 25 times","CurrCount":0,)", 0), 0u) << text;
}

// The first two goals share the tag "hints". After two reports the first is complete and stays at
// 2, while the second goes on to complete at 4.
TEST_F(AchievementManagerTest, SharedTagCountsForEveryUnfinishedGoalAndStopsForCompletedOnes) {
    report("hints");
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 0, 0}));
    report("hints");
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 0, 0}));
    EXPECT_TRUE(manager()->GetAchievements()[0]->m_bCompleted);
    report("hints");
    report("hints");
    EXPECT_EQ(counts(), (std::vector<int>{2, 4, 0, 0})) << "the finished one stopped, the other went on";
    EXPECT_TRUE(manager()->GetAchievements()[1]->m_bCompleted);

    for (const char* other : {"Hints", "hints ", "hint", "", "Japanlevel", "dailybonus"})
        report(other);
    EXPECT_EQ(counts(), (std::vector<int>{2, 4, 0, 0})) << "tags match exactly or not at all";
    // Still false, because the words goal and the India goal have not been touched.
    EXPECT_FALSE(manager()->CheckAllAchievementsComplete());
}

TEST_F(AchievementManagerTest, UnlockShowsOneToastPerAchievementEver) {
    engine::Scene* scene = GoalsTestEnv::runScene();
    report("Indialevel");
    report("Indialevel");
    EXPECT_EQ(toastCount(scene), 1);
    // The preference is stored under the achievement's name. It does not depend on the JSON file,
    // which is why it can hold back a second toast after the file is lost.
    EXPECT_TRUE(engine::Preferences::getInstance()->getBoolForKey("Complete all levels of India", false));
    ASSERT_TRUE(env.hasLive(kFile)) << "an unlock saves at once";
    EXPECT_NE(env.readLive(kFile).find(R"("Indialevel","Target":2,"Reward":100,"RewardClaimed":false,"Status":true)"),
              std::string::npos);

    // The copy is lost: the list restarts from the asset, and reaching the target again brings no second toast.
    std::filesystem::remove(env.livePath(kFile));
    relaunch();
    report("Indialevel");
    report("Indialevel");
    // The goal completes and can be claimed again after the loss; only the toast is held back.
    EXPECT_TRUE(manager()->GetAchievements()[3]->m_bCompleted);
    EXPECT_EQ(toastCount(scene), 1);
    EXPECT_EQ(manager()->getCountOfAchievementsToClaim(), 1);
}

TEST_F(AchievementManagerTest, StoredCountAtTargetUnlocksAtTheFirstEvaluation) {
    // Count and target are both 3 but the status is still false, as if the last check had never
    // run.
    env.writeLive(kFile, R"({"Achievements":[{"Name":"Spell 100 words","KeyTag":"words","CurrCount":3,"Target":3,)"
                         R"("Reward":30,"RewardClaimed":false,"Status":false}]})");
    engine::Scene* scene = GoalsTestEnv::runScene();
    EXPECT_FALSE(manager()->GetAchievements()[0]->m_bCompleted) << "loading alone unlocks nothing";
    // True because the only entry in the list has just been completed.
    EXPECT_TRUE(manager()->CheckAllAchievementsComplete());
    EXPECT_EQ(toastCount(scene), 1);
}

TEST_F(AchievementManagerTest, ClaimsPayOncePerCompletedAchievement) {
    // The words goal has target 3 and the India goal target 2, so these five reports complete
    // exactly entries 2 and 3.
    for (int i = 0; i < 3; ++i)
        report("words");
    report("Indialevel");
    report("Indialevel");
    EXPECT_EQ(manager()->getCompletedAchievementsCount(), 2);
    EXPECT_EQ(manager()->getCountOfAchievementsToClaim(), 2);
    EXPECT_FALSE(manager()->checkAllAchievementsClaimed());

    manager()->updateAchievementClaimed(2);
    EXPECT_TRUE(manager()->checkIsAchievementClaimed(2));
    EXPECT_FALSE(manager()->checkIsAchievementClaimed(3));
    EXPECT_EQ(manager()->getCountOfAchievementsToClaim(), 1);
    EXPECT_NE(env.readLive(kFile).find(R"("Target":3,"Reward":30,"RewardClaimed":true,"Status":true)"),
              std::string::npos)
        << "a claim saves at once";

    // Indexes outside the list change nothing and read as unclaimed.
    for (const int index : {-1, 4, 1000}) {
        manager()->updateAchievementClaimed(index);
        EXPECT_FALSE(manager()->checkIsAchievementClaimed(index)) << index;
    }
    EXPECT_EQ(manager()->getCountOfAchievementsToClaim(), 1);

    for (const int index : {0, 1, 3})
        manager()->updateAchievementClaimed(index);
    EXPECT_TRUE(manager()->checkAllAchievementsClaimed());
    relaunch();
    EXPECT_TRUE(manager()->checkAllAchievementsClaimed()) << "claims survive a relaunch";
    EXPECT_EQ(manager()->getCountOfAchievementsToClaim(), 0);
}

// A damaged live copy restores the shipped list (see the file safety tests); with the shipped list damaged too,
// there is nothing to restore and the list stays empty.
TEST_F(AchievementManagerTest, UnreadableFileWithoutAShippedListGivesAnEmptyListThatEveryOperationAccepts) {
    // The texts are cut-off JSON, an array as root, an object in place of the list, a key in the
    // wrong case and bytes that are no JSON. Both copies get the same text, so falling back from
    // one to the other cannot help.
    for (const char* text : {"{", "[]", R"({"Achievements":{}})", R"({"achievements":[]})", "\x01\x02"}) {
        env.writeAsset(kFile, text);
        env.writeLive(kFile, text);
        relaunch();
        EXPECT_TRUE(manager()->GetAchievements().empty()) << text;
        report("hints");
        // On an empty list nothing is left unfinished, so this gives true. The question whether
        // everything is claimed gives false for the same list, and callers must not expect the two
        // to agree.
        EXPECT_TRUE(manager()->CheckAllAchievementsComplete());
        EXPECT_EQ(manager()->getCompletedAchievementsCount(), 0);
        EXPECT_EQ(manager()->getCountOfAchievementsToClaim(), 0);
        EXPECT_FALSE(manager()->checkAllAchievementsClaimed());
        EXPECT_FALSE(manager()->checkIsAchievementClaimed(0));
        manager()->updateAchievementClaimed(0);
    }
}

// The shipped list: every name is one the game knows, with the target its name says (a country: its level count).
TEST_F(AchievementManagerTest, ShippedListNamesTheKnownAchievements) {
    const std::string shipped = std::string(LEXAVO_ASSET_DIR) + "/" + kFile;
    if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "the achievement asset is not in the tree yet";
    // The fixture's asset has to go first, or the relaunch would read its four entries and not the
    // shipped list.
    env.removeAsset(kFile);
    relaunch();
    // The level map must be loaded before the loop asks it for the number of levels in a country.
    StatsManager::getInstance()->LoadLevelMapData();
    ASSERT_EQ(manager()->GetAchievements().size(), 27u);
    // Captures the first whole number in a name, so "Use Hint for 25 times" gives 25.
    const std::regex number("[^0-9]*([0-9]+).*");
    for (const AchievementObserver* observer : manager()->GetAchievements()) {
        const int num = GoalCatalog::getAchievementNum(observer->m_strName);
        // Zero is the catalog's answer for a name that it does not know.
        EXPECT_NE(num, 0) << observer->m_strName;
        EXPECT_EQ(observer->m_strKeyTag, GoalCatalog::getAchievementKeyTag(observer->m_strName));
        const std::string countryPrefix = "Complete all levels of ";
        std::smatch match;
        // Country names are handled first, with the rest of the name as the key for the level map:
        // "Complete all levels of India" looks up "India". A name with neither this prefix nor a
        // number gets no target check.
        if (observer->m_strName.rfind(countryPrefix, 0) == 0) {
            const std::string country = observer->m_strName.substr(countryPrefix.size());
            EXPECT_EQ(observer->m_iTarget, StatsManager::getInstance()->getLevelCountFromMap(country)) << country;
        } else if (std::regex_match(observer->m_strName, match, number)) {
            EXPECT_EQ(observer->m_iTarget, std::stoi(match[1])) << observer->m_strName;
        }
    }
}
} // namespace
