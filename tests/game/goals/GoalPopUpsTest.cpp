/*
 * Drives the achievement and mission pop-ups over the real goal managers, from reported progress
 * to coins paid. Progress goes to a manager first and the pop-up is opened afterwards, when its
 * rows, buttons and header are compared with that state. Claims are made by calling the button
 * callback and are checked in the global coin count, and in one test in the preferences too.
 * Animations and the countdown move only when a test advances frames, and the countdown's value
 * comes from the game clock, which is moved separately.
 */
#include "GoalFixtures.h"
#include "GoalsTestEnv.h"

#include "app/Globals.h"
#include "goals/AchievementManager.h"
#include "goals/AchievementPopUp.h"
#include "goals/DailyMissionManager.h"
#include "goals/DailyMissionPopUp.h"
#include "goals/DayRule.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include "../RecordingPopUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

class GoalPopUpTest : public ::testing::Test {
protected:
    // The order matters: the asset files and the first-launch preferences must be in place before
    // the missions are loaded, because that load reads them.
    void SetUp() override {
        env.writeAsset(AchievementManager::kFileName, kAchievementsFixture);
        env.writeAsset(DailyMissionManager::kFileName, kMissionsFixture);
        prefs()->setBoolForKey("DailyMissionAvailable", true); // first-launch values
        prefs()->setIntegerForKey("MISSION_DAY", 1);
        // As the splash does: the day's set is handed out (its start stamped now) and loaded.
        DailyMissionManager::getInstance()->LoadDailyMissionsJson();
        scene = GoalsTestEnv::runScene();
        m_fScale = 1.0f;
        me_Language = "ENGLISH";
        // Memory and preferences start at the same balance, so a claim can be checked in both.
        me_iCoinCount = 100;
        prefs()->setIntegerForKey("Coins", 100);
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "UpdateCoins", [this](engine::EventCustom*) { ++coinEvents; });
    }

    template <typename T> T* open() { return openRecordingPopUp<T>(scene, results); }
    // The count is added first and the completion check runs after it, so the check sees the new
    // count.
    static void reportAchievement(const char* tag, int n) {
        AchievementManager::getInstance()->OnAchievementUpdate(tag, n);
        AchievementManager::getInstance()->CheckAllAchievementsComplete();
    }

    GoalsTestEnv env;
    engine::Scene* scene = nullptr;
    std::vector<std::string> results;
    int coinEvents = 0;
};

TEST_F(GoalPopUpTest, AchievementRowsShowUnclaimedFirstAndTheirProgress) {
    reportAchievement("hints", 4); // the two hint achievements complete
    reportAchievement("words", 1);
    AchievementManager::getInstance()->updateAchievementClaimed(0);
    auto* popUp = open<AchievementPopUp>();
    // The numbers are positions in the achievement list. 1 is complete and waits for its claim, 2
    // and 3 are in progress in list order, and 0 is claimed and goes last. The header still counts
    // 0 as completed, hence 2/4.
    EXPECT_EQ(popUp->getRowOrder(), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(popUp->getHeaderText(), "Completed : 2/4");
    EXPECT_NE(popUp->getClaimButton(1), nullptr) << "completed and not claimed: a claim button";
    EXPECT_TRUE(popUp->getClaimButton(1)->isEnabled());
    EXPECT_FALSE(popUp->getClaimButton(0)->isEnabled()) << "claimed: greyed";
    EXPECT_EQ(popUp->getClaimButton(2), nullptr) << "in progress: a bar instead";
}

TEST_F(GoalPopUpTest, ClaimableAchievementsComeFirst) {
    reportAchievement("Indialevel", 2); // the last one of the list completes
    reportAchievement("hints", 2);      // and the first; the second is half-way
    auto* popUp = open<AchievementPopUp>();
    // Both claimable rows, 0 and 3, move ahead of the unfinished ones, and within each group the
    // list order is kept.
    EXPECT_EQ(popUp->getRowOrder(), (std::vector<int>{0, 3, 1, 2}));
}

TEST_F(GoalPopUpTest, AnAchievementClaimPaysOnceAndStaysClaimedWhenReopened) {
    reportAchievement("words", 3);
    auto* popUp = open<AchievementPopUp>();
    engine::MenuItemSprite* claim = popUp->getClaimButton(2);
    ASSERT_NE(claim, nullptr);
    popUp->claimButtonCallBack(claim);
    // The second call goes straight to the callback, so a disabled button cannot stop it. The
    // claim itself must refuse, leaving 100 + 30 = 130 coins.
    popUp->claimButtonCallBack(claim);
    EXPECT_EQ(me_iCoinCount, 130);
    EXPECT_EQ(prefs()->getIntegerForKey("Coins"), 130);
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_FALSE(popUp->getCloseButton()->isEnabled()) << "closed while the coins fly";
    // Long enough for the coin flight to end. It sends 20 UpdateCoins events for the one payment,
    // and the close button comes back afterwards.
    GoalsTestEnv::advanceFrames(1.6);
    EXPECT_EQ(coinEvents, 20);
    EXPECT_TRUE(popUp->getCloseButton()->isEnabled());
    EXPECT_TRUE(results.empty()) << "the list stays open after a claim";

    // A relaunch reads the claim back from the file: the row has moved to the bottom, greyed.
    popUp->removeFromParent();
    GoalsTestEnv::dropGoalEngines();
    auto* again = open<AchievementPopUp>();
    EXPECT_EQ(again->getRowOrder().back(), 2);
    ASSERT_NE(again->getClaimButton(2), nullptr);
    // A claimed row still has a button, so the callback can be called again after the reload. The
    // balance stays at 130 only if the claim was saved.
    again->claimButtonCallBack(again->getClaimButton(2));
    EXPECT_EQ(me_iCoinCount, 130);
}

TEST_F(GoalPopUpTest, AMissionClaimPaysItsRewardOnce) {
    // A count of 2 completes the first mission alone, so row 1 has no claim button. Its reward of
    // 50 takes the balance from 100 to 150, and the second claim adds nothing.
    DailyMissionManager::getInstance()->OnDailyMissionUpdate("words", 2);
    DailyMissionManager::getInstance()->CheckAllDailyMissionsComplete();
    auto* popUp = open<DailyMissionPopUp>();
    ASSERT_EQ(popUp->getRowCount(), 3);
    ASSERT_NE(popUp->getClaimButton(0), nullptr);
    EXPECT_EQ(popUp->getClaimButton(1), nullptr);
    popUp->claimButtonCallBack(popUp->getClaimButton(0));
    popUp->claimButtonCallBack(popUp->getClaimButton(0));
    EXPECT_EQ(me_iCoinCount, 150);
    EXPECT_TRUE(DailyMissionManager::getInstance()->checkIsDailyMissionClaimed(0));
    EXPECT_FALSE(popUp->getClaimButton(0)->isEnabled());
}

TEST_F(GoalPopUpTest, TheMissionCountdownRunsOnTheClockAndOpensTheNextDay) {
    struct Case {
        long long remaining;
        const char* text;
    };
    // The hours do not wrap, so a full day reads 24:00:00 and not 00:00:00. 3725 seconds are 3600
    // + 2 * 60 + 5, shown as 01:02:05.
    for (const Case& c : {Case{86400, "End : 24:00:00"}, Case{86399, "End : 23:59:59"}, Case{3725, "End : 01:02:05"},
                          Case{0, "End : 00:00:00"}})
        EXPECT_EQ(DailyMissionPopUp::formatCountdown("End", c.remaining), c.text);

    // The default is the opposite of the expected value, so a missing key fails the check. The
    // same holds for the later check that the next day is due.
    ASSERT_FALSE(prefs()->getBoolForKey("DailyMissionAvailable", true));
    auto* popUp = open<DailyMissionPopUp>();
    EXPECT_FALSE(popUp->getTimerLabel()->isVisible()) << "hidden until the first tick";
    env.advanceClock(10);
    // Just over one second of frames lets the label tick once. The text follows the clock alone:
    // 86400 - 10 = 86390 seconds, which is 23:59:50.
    GoalsTestEnv::advanceFrames(1.05);
    EXPECT_TRUE(popUp->getTimerLabel()->isVisible());
    EXPECT_EQ(popUp->getTimerLabel()->getString(), "MissionEnd : 23:59:50");

    const int day = prefs()->getIntegerForKey("MISSION_DAY", 1);
    // The clock is now 86410 seconds past the start of the set, beyond the one-day limit, so the
    // next tick ends the countdown and moves the mission day on by one.
    env.advanceClock(86400);
    GoalsTestEnv::advanceFrames(1.05);
    EXPECT_TRUE(prefs()->getBoolForKey("DailyMissionAvailable", false)) << "the next day is due";
    EXPECT_EQ(prefs()->getIntegerForKey("MISSION_DAY", 1), day + 1);
    EXPECT_EQ(popUp->getTimerLabel()->getString(), "MissionEnd : 23:59:50") << "the label keeps its last text";
}

} // namespace
