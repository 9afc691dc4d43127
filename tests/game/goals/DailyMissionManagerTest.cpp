/*
 * Follows the daily missions from the hand-out of a set to the claiming of its rewards, with a
 * clock that the test environment controls. launch() drops the singleton and loads again; the load
 * decides from three preferences (whether a set is due, when the last one was handed out and which
 * day it was) whether to keep the saved set or hand out another. After that, reports raise the
 * counts, the completion check saves and shows toasts, and claims are saved too. Tests steer the
 * outcome by changing the clock, the preferences or the files between launches.
 */
#include "GoalFixtures.h"
#include "GoalsTestEnv.h"

#include "goals/DailyMissionManager.h"
#include "goals/DailyMissionToasts.h"
#include "goals/DayRule.h"
#include "goals/GoalCatalog.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {
constexpr const char* kFile = DailyMissionManager::kFileName;

engine::Preferences* store() {
    return engine::Preferences::getInstance();
}
DailyMissionManager* manager() {
    return DailyMissionManager::getInstance();
}

// What the splash does at every launch.
DailyMissionManager* launch() {
    // Dropping the engines first leaves the load only what a real restart would have: the files
    // and the preferences.
    GoalsTestEnv::dropGoalEngines();
    manager()->LoadDailyMissionsJson();
    return manager();
}

// Raises the count by one, then checks for completion, so the report that reaches a target also
// triggers the save and the toast.
void report(const std::string& tag) {
    manager()->OnDailyMissionUpdate(tag, 1);
    manager()->CheckAllDailyMissionsComplete();
}

// Gives an empty string for an empty list, so a missing set shows up as a failed comparison and
// not as a crash in front().
std::string firstMission() {
    const auto missions = manager()->GetDailyMissions();
    return missions.empty() ? std::string() : missions.front()->m_strName;
}

std::vector<int> counts() {
    return currentCounts(manager()->GetDailyMissions());
}

// Needs a scene from runScene(), since the toasts are found among its children.
int toastCount(engine::Scene* scene) {
    return countChildrenOfType<DailyMissionToasts>(scene);
}

class DailyMissionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.writeAsset(kFile, kMissionsFixture);
        // A true value means that a set is due: the next launch hands out the stored day as it is,
        // without moving on to the following one.
        store()->setBoolForKey("DailyMissionAvailable", true); // first-launch values
        store()->setIntegerForKey("MISSION_DAY", 1);
    }

    GoalsTestEnv env;
};

TEST_F(DailyMissionManagerTest, FirstLaunchHandsOutDayOne) {
    launch();
    EXPECT_EQ(manager()->getDayKey(), "Day1");
    EXPECT_EQ(firstMission(), "Spell 25 words");
    EXPECT_EQ(manager()->GetDailyMissions().size(), 3u);
    EXPECT_TRUE(store()->getBoolForKey("NewTask", false));
    // The hand-out uses up the flag, otherwise every launch would start a new set.
    EXPECT_FALSE(store()->getBoolForKey("DailyMissionAvailable", true));
    // The moment is stored as text in the manner of ctime(): a one-digit day is padded with a
    // space and the text ends in a newline.
    EXPECT_EQ(store()->getStringForKey("MISSION_START_TIME"), "Tue Mar  5 14:03:09 2024\n");
    EXPECT_EQ(store()->getIntegerForKey("MISSION_DAY"), 1);
}

// One launch hands out day 1 and counts a word; the next launch comes `elapsed` seconds after the hand-out.
TEST_F(DailyMissionManagerTest, NextLaunchKeepsOrReplacesTheSetByTheDayRule) {
    // Both limits belong to the earlier side. 86400 seconds, a full day, still keeps Day1, and
    // 86401 brings Day2; 172800 is still Day2, and from 172801 on a day was missed and the cycle
    // restarts at Day1 with a new set. A negative time, from a clock set back, keeps the set.
    const struct {
        long long elapsed;
        const char* dayKey;
        bool newSet;
    } cases[] = {
        {36000, "Day1", false},    {86400, "Day1", false}, {86401, "Day2", true},
        {30 * 3600, "Day2", true}, {172800, "Day2", true}, {172801, "Day1", true},
        {3 * 86400, "Day1", true}, {-3600, "Day1", false}, {-400LL * 86400, "Day1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // SetUp() ran only once for the whole loop, so each case removes the preferences and the
        // saved file of the one before.
        store()->clear();
        std::filesystem::remove(env.livePath(kFile));
        env.setNow(GoalsTestEnv::kStart);
        launch();
        report("words");
        // The counts must be in the file before the next launch, which drops the object that holds
        // them.
        ASSERT_TRUE(manager()->SaveMissions());
        // Cleared so that a true value after the second launch can only come from a new hand-out.
        store()->setBoolForKey("NewTask", false); // the pop-up was opened

        env.advanceClock(c.elapsed);
        launch();
        EXPECT_EQ(manager()->getDayKey(), c.dayKey);
        EXPECT_EQ(store()->getBoolForKey("NewTask", false), c.newSet);
        EXPECT_FALSE(store()->getBoolForKey("DailyMissionAvailable", true));
        if (c.newSet) {
            EXPECT_EQ(store()->getStringForKey("MISSION_START_TIME"), DayRule::formatMoment(env.now()));
            EXPECT_EQ(counts().front(), 0) << "the previous day's progress is gone";
            // Either no file or an empty one will do, since both mean that no progress of the old
            // set is left.
            EXPECT_FALSE(env.hasLive(kFile) && !env.readLive(kFile).empty());
        } else {
            // Two missions share the tag "words", so the one report shows up in both.
            EXPECT_EQ(counts(), (std::vector<int>{1, 1, 0})) << "the saved counts stay";
        }
    }
}

// A clock set back must not freeze the set until it catches up: the 24 hours start again from the corrected time.
TEST_F(DailyMissionManagerTest, ClockSetBackRestartsTheDayFromNow) {
    launch();
    // This launch finds a start time 400 days in the future and replaces it with the present
    // moment.
    env.advanceClock(-400LL * 86400);
    launch();
    EXPECT_EQ(store()->getStringForKey("MISSION_START_TIME"), DayRule::formatMoment(env.now()));
    // Exactly 24 hours after the corrected start the set is still kept. That launch does not move
    // the start, so one more second makes 86401 and brings Day2.
    env.advanceClock(86400);
    EXPECT_EQ(launch()->getDayKey(), "Day1");
    env.advanceClock(1);
    EXPECT_EQ(launch()->getDayKey(), "Day2");
}

TEST_F(DailyMissionManagerTest, DueDayFollowsTheFiveDayCycle) {
    const struct {
        // Days 1 to 4 go up by one and 5 wraps to 1. Anything outside 1 to 5 also gives 1, and
        // INT_MAX is there because adding one to it would overflow.
        int storedDay;
        int nextDay;
    } cases[] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {0, 1}, {-7, 1}, {6, 1}, {99, 1}, {INT_MAX, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedDay);
        env.setNow(GoalsTestEnv::kStart);
        store()->setBoolForKey("DailyMissionAvailable", false);
        // 86401 seconds is the smallest age that counts as the next day, so each case takes
        // exactly one step through the cycle.
        store()->setStringForKey("MISSION_START_TIME", DayRule::formatMoment(env.now() - 86401));
        store()->setIntegerForKey("MISSION_DAY", c.storedDay);
        launch();
        EXPECT_EQ(manager()->getDayKey(), "Day" + std::to_string(c.nextDay));
        EXPECT_EQ(store()->getIntegerForKey("MISSION_DAY"), c.nextDay);
    }
    const char* firstOfDay[] = {"Spell 25 words", "Get 25 GOOD combos", "Use Hint for 10 times",
                                "Get 25 Amazing combos", "Collect 10 Bonus word"};
    for (int day = 1; day <= 5; ++day) {
        // With the flag below set to true, the stored day is handed out unchanged, which lets the
        // loop visit all five sets without touching the clock.
        store()->setIntegerForKey("MISSION_DAY", day);
        store()->setBoolForKey("DailyMissionAvailable", true);
        launch();
        EXPECT_EQ(firstMission(), firstOfDay[day - 1]) << "day " << day;
    }
}

TEST_F(DailyMissionManagerTest, UnreadableStartTimeHandsOutTheSameDayAgain) {
    // Empty text, text that is no date, a date with a 45th of March, and no stored value at all.
    const char* const cases[] = {"", "garbage", "Tue Mar 45 14:03:09 2024\n", nullptr};
    for (const char* stored : cases) {
        SCOPED_TRACE(stored ? stored : "(absent)");
        store()->setBoolForKey("DailyMissionAvailable", false);
        store()->setBoolForKey("NewTask", false);
        // Day 3 is neither the start of the cycle nor its end, so staying there cannot be confused
        // with a restart at 1.
        store()->setIntegerForKey("MISSION_DAY", 3);
        if (stored) {
            store()->setStringForKey("MISSION_START_TIME", stored);
        } else {
            // The pass before stored a valid start time, so the key has to be deleted to be
            // absent.
            store()->deleteValueForKey("MISSION_START_TIME");
        }
        launch();
        // Without a readable start no elapsed time can be worked out, so the day does not advance,
        // but the set counts as new and gets a fresh start time.
        EXPECT_EQ(manager()->getDayKey(), "Day3");
        EXPECT_TRUE(store()->getBoolForKey("NewTask", false));
        EXPECT_EQ(store()->getStringForKey("MISSION_START_TIME"), DayRule::formatMoment(env.now()));
    }
}

TEST_F(DailyMissionManagerTest, CompletionSavesAndShowsAToastEveryTime) {
    engine::Scene* scene = GoalsTestEnv::runScene();
    launch();
    report("levels");
    EXPECT_EQ(toastCount(scene), 0);
    report("levels"); // a replayed level counts like a first one
    EXPECT_EQ(toastCount(scene), 1);
    // The whole text is compared, so an extra day, another member order or added spacing would
    // fail. The targets 2, 3 and 2 are the fixture's small ones and do not match the numbers in
    // the names.
    EXPECT_EQ(env.readLive(kFile),
              R"({"Day1":[{"Name":"Spell 25 words","CurrCount":0,"KeyTag":"words","Target":2,"Reward":50,)"
              R"("RewardClaimed":false,"Status":false},{"Name":"Spell 50 words","CurrCount":0,"KeyTag":"words",)"
              R"("Target":3,"Reward":50,"RewardClaimed":false,"Status":false},{"Name":"Clear 25 levels",)"
              R"("CurrCount":2,"KeyTag":"levels","Target":2,"Reward":50,"RewardClaimed":false,"Status":true}]})")
        << "the file holds only the current day";

    // Without a preference guard, the same mission completed again after a new set shows its toast again.
    env.advanceClock(3 * 86400);
    launch();
    report("levels");
    report("levels");
    // This is a running total: the first toast is still a child of the scene.
    EXPECT_EQ(toastCount(scene), 2);
}

TEST_F(DailyMissionManagerTest, SharedTagAndClaims) {
    launch();
    // The targets are 2 and 3, so the third report completes the second mission while the first
    // already stands still.
    for (int i = 0; i < 3; ++i)
        report("words");
    EXPECT_EQ(counts(), (std::vector<int>{2, 3, 0})) << "both word missions counted; the first stopped at 2";
    EXPECT_EQ(manager()->getCountOfDailyMissionsToClaim(), 2);
    manager()->updateDailyMissionClaimed(1);
    // Neither 7 nor -1 is in the list of three, and both calls must leave it unchanged: the number
    // to claim drops by one only.
    manager()->updateDailyMissionClaimed(7);
    manager()->updateDailyMissionClaimed(-1);
    EXPECT_EQ(manager()->getCountOfDailyMissionsToClaim(), 1);
    EXPECT_TRUE(manager()->checkIsDailyMissionClaimed(1));
    EXPECT_FALSE(manager()->checkAllDailyMissionsClaimed());

    // The clock has not moved, so this launch keeps the set and reads it back from the file.
    launch();
    EXPECT_TRUE(manager()->GetDailyMissions()[1]->m_bRewardClaimed) << "the claim was saved";
    manager()->updateDailyMissionClaimed(0);
    manager()->updateDailyMissionClaimed(2);
    EXPECT_TRUE(manager()->checkAllDailyMissionsClaimed());
}

TEST_F(DailyMissionManagerTest, MissingDayOrUnreadableFileLeavesNothingToDo) {
    // The cases are a file without the current day, a day that is an object or a string, an array
    // as root, cut-off JSON and bytes that are no text.
    const char* cases[] = {R"({"Day2":[]})", R"({"Day1":{}})", R"({"Day1":"x"})", "[1,2]", "{", "\xff\xfe"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        env.writeAsset(kFile, text);
        // A copy saved during an earlier pass would otherwise be read in place of the damaged
        // asset.
        std::filesystem::remove(env.livePath(kFile));
        launch();
        EXPECT_TRUE(manager()->GetDailyMissions().empty());
        report("words");
        // Nothing is unfinished in an empty list, so this is true, while the check for claimed
        // rewards below is false on the same list.
        EXPECT_TRUE(manager()->CheckAllDailyMissionsComplete());
        EXPECT_EQ(manager()->getCountOfDailyMissionsToClaim(), 0);
        EXPECT_FALSE(manager()->checkAllDailyMissionsClaimed());
        manager()->updateDailyMissionClaimed(0);
    }
}

TEST_F(DailyMissionManagerTest, LoadingAgainReplacesTheListInsteadOfDoublingIt) {
    launch();
    // Loads again on the same object, without dropping it as launch() does; a load that appended
    // would give 6 missions.
    manager()->LoadDailyMissionsJson();
    EXPECT_EQ(manager()->GetDailyMissions().size(), 3u);
}
} // namespace

namespace {
// The shipped cycle, once it is in the tree: five days of known missions, each paying what the pop-up shows.
TEST_F(DailyMissionManagerTest, ShippedCycleNamesTheKnownMissions) {
    const std::string shipped = std::string(LEXAVO_ASSET_DIR) + "/" + kFile;
    if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "the mission asset is not in the tree yet";
    // The fixture's asset would otherwise be read in place of the shipped one.
    env.removeAsset(kFile);
    for (int day = 1; day <= 5; ++day) {
        SCOPED_TRACE(day);
        store()->setIntegerForKey("MISSION_DAY", day);
        store()->setBoolForKey("DailyMissionAvailable", true);
        launch();
        // Without this check, a day with no missions would skip the loop below and pass unnoticed.
        EXPECT_FALSE(manager()->GetDailyMissions().empty());
        for (const DailyMissionObserver* mission : manager()->GetDailyMissions()) {
            EXPECT_NE(GoalCatalog::getMissionNum(mission->m_strName), 0) << mission->m_strName;
            EXPECT_EQ(mission->m_strKeyTag, GoalCatalog::getMissionKeyTag(mission->m_strName));
            // The spaces on both sides make the whole number match: a target of 5 is not found in
            // "Spell 25 words", but 25 is. It also means that the number must stand inside the
            // name, not at its start or end.
            EXPECT_NE(mission->m_strName.find(" " + std::to_string(mission->m_iTarget) + " "), std::string::npos)
                << mission->m_strName << " has target " << mission->m_iTarget;
            EXPECT_EQ(mission->m_iReward, 50) << mission->m_strName;
        }
    }
}
} // namespace
