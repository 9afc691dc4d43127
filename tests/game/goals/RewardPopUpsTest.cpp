/*
 * Tests the daily reward and bonus word pop-ups from opening to payout and close. Each test stores
 * a streak or a word count in the preferences, opens the pop-up on an empty scene and presses its
 * buttons through the pop-up's own methods. It then compares the coin balance, the stored state
 * and the recorded close results. Coins are credited at the press, while the flight and the close
 * need frames to run, so the order of presses and advanceFrames calls matters.
 */
#include "GoalFixtures.h"
#include "GoalsTestEnv.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "goals/AchievementManager.h"
#include "goals/BonusWordPopUp.h"
#include "goals/DailyRewardPopUp.h"
#include "goals/DayRule.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include "../RecordingPopUp.h"
#include "../VideoAdSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

// The reward pop-ups over an empty scene, with a known balance and every close recorded.
class RewardPopUpTest : public ::testing::Test {
protected:
    // The balance lives both in a global and in the preferences. Both start at 100, so a payout
    // that reaches only one of them shows up in the checks.
    void SetUp() override {
        env.writeAsset(AchievementManager::kFileName, kAchievementsDailyBonus);
        scene = GoalsTestEnv::runScene();
        m_fScale = 1.0f;
        me_Language = "ENGLISH";
        me_iCoinCount = 100;
        prefs()->setIntegerForKey("Coins", 100);
        // Video state is reset before and after each test, so that a video loaded in one test
        // cannot enable the double button in the next.
        resetVideoAds();
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "UpdateCoins", [this](engine::EventCustom*) { ++coinEvents; });
    }
    void TearDown() override { resetVideoAds(); }

    template <typename T> T* open() { return openRecordingPopUp<T>(scene, results); }
    // The streak position and the moment of the last collection, `ago` seconds before now.
    void storeStreak(int day, long long ago) {
        // Writes all seven flags, so that exactly one is set whatever an earlier collection left
        // behind. The day must be 1 to 7, or none would be set.
        for (int i = 1; i <= 7; ++i) prefs()->setBoolForKey(engine::formatString("REWARD_DAY_%d", i), i == day);
        // The test clock stands still while frames run, so the age of this moment stays exactly
        // `ago` until a test passes another time.
        prefs()->setStringForKey("REWARD_START_TIME", DayRule::formatMoment(env.now() - ago));
        prefs()->setBoolForKey("DailyRewardAvailable", false);
    }
    int storedCoins() { return prefs()->getIntegerForKey("Coins"); }

    // A target of 7 stays out of reach of the three collections made in one test, so the current
    // count can be read as the number of collections reported.
    static constexpr const char* kAchievementsDailyBonus = R"({"Achievements":[
 {"Name":"Collect 7 daily bonus","KeyTag":"dailybonus","CurrCount":0,"Target":7,"Reward":50,"RewardClaimed":false,"Status":false}]})";

    GoalsTestEnv env;
    engine::Scene* scene = nullptr;
    std::vector<std::string> results;
    int coinEvents = 0;
};

TEST_F(RewardPopUpTest, TheDayRuleDecidesAvailabilityAndRestartsAMissedStreak) {
    struct Case {
        long long ago;
        bool available;
        int dayAfter;
    };
    // The edges are exact to the second. At 86400 (one day) the reward is still locked, and one
    // second later it opens. At 172800 (two days) day 4 is kept, and one second later the streak
    // falls back to day 1.
    const Case cases[] = {{86400, false, 4}, {86401, true, 4}, {172800, true, 4}, {172801, true, 1}};
    for (const Case& c : cases) {
        storeStreak(4, c.ago);
        // This call has to come first: it also updates the stored flag, the global flag and the
        // streak day that the next three lines read.
        EXPECT_EQ(DailyRewardPopUp::checkRewardAvailability(env.now()), c.available) << c.ago;
        EXPECT_EQ(prefs()->getBoolForKey("DailyRewardAvailable"), c.available) << c.ago;
        EXPECT_EQ(me_bDailyRewardAvailable, c.available) << c.ago;
        EXPECT_EQ(DailyRewardPopUp::getStoredStreakDay(), c.dayAfter) << c.ago;
    }
}

TEST_F(RewardPopUpTest, AnUnreadableLastCollectionCountsAsAMissedDay) {
    for (const char* stored : {"", "yesterday", "Tue Mar 99 99:99:99 2024\n"}) {
        storeStreak(5, 0);
        // Replaces the valid moment storeStreak has just written, so the stored text alone decides
        // the outcome. Day 5 then falls back to 1, as after a missed day.
        prefs()->setStringForKey("REWARD_START_TIME", stored);
        EXPECT_TRUE(DailyRewardPopUp::checkRewardAvailability(env.now())) << stored;
        EXPECT_EQ(DailyRewardPopUp::getStoredStreakDay(), 1) << stored;
    }
}

TEST_F(RewardPopUpTest, CollectingPaysTheDayMovesTheStreakAndClosesAfterTheFlight) {
    struct Case {
        int day;
        int pays;
        int next;
    };
    for (const Case& c : {Case{1, 10, 2}, Case{3, 30, 4}, Case{7, 100, 1}}) {
        // 90000 seconds are 25 hours, past the one-day lock but within the two days that keep the
        // streak, so the reward is open on the stored day.
        storeStreak(c.day, 90000);
        results.clear();
        coinEvents = 0;
        // The balance carries over between rounds, from 100 to 110, 140 and then 240, so each
        // payout is measured against the value before it.
        const int before = me_iCoinCount;
        auto* popUp = open<DailyRewardPopUp>();
        EXPECT_EQ(popUp->getStreakDay(), c.day);
        popUp->OnCollectButtonPressed();
        EXPECT_EQ(me_iCoinCount, before + c.pays) << c.day;
        EXPECT_EQ(storedCoins(), me_iCoinCount);
        // The default of true makes the check fail if the flag is missing, so it passes only when
        // false was really stored.
        EXPECT_FALSE(prefs()->getBoolForKey("DailyRewardAvailable", true));
        EXPECT_EQ(DailyRewardPopUp::getStoredStreakDay(), c.next);
        // Not available again until a day and a second have passed.
        EXPECT_FALSE(DailyRewardPopUp::checkRewardAvailability(env.now() + 86400));
        // Asking about a later time also changes the stored availability. That does no harm here,
        // because storeStreak writes the state afresh in the next round.
        EXPECT_TRUE(DailyRewardPopUp::checkRewardAvailability(env.now() + 86401));
        // After 1.7 seconds all 20 coin events have come but the pop-up has not yet reported its
        // close. That follows within the next 0.2 seconds.
        GoalsTestEnv::advanceFrames(1.7);
        EXPECT_EQ(coinEvents, 20);
        EXPECT_TRUE(results.empty());
        GoalsTestEnv::advanceFrames(0.2);
        EXPECT_EQ(results, std::vector<std::string>{"close"});
        popUp->removeFromParent();
    }
    EXPECT_EQ(AchievementManager::getInstance()->GetAchievements()[0]->m_iCurrentCount, 3);
}

TEST_F(RewardPopUpTest, CloseCollectsLikeCollectAndASecondTapPaysNothing) {
    storeStreak(2, 90000);
    auto* popUp = open<DailyRewardPopUp>();
    popUp->getCloseButton()->activate();
    // The first tap has already paid day 2's 20 coins. Calling the handler directly checks that
    // the pop-up itself refuses a second payout, whatever state its buttons are in.
    popUp->OnCollectButtonPressed();
    popUp->getCloseButton()->activate();
    EXPECT_EQ(me_iCoinCount, 120);
    EXPECT_EQ(DailyRewardPopUp::getStoredStreakDay(), 3);
    EXPECT_EQ(AchievementManager::getInstance()->GetAchievements()[0]->m_iCurrentCount, 1);
}

TEST_F(RewardPopUpTest, AVideoDoublesTheRewardOnce) {
    storeStreak(3, 90000);
    auto* popUp = open<DailyRewardPopUp>();
    EXPECT_FALSE(popUp->getDoubleButton()->isEnabled()) << "no video ready";
    videoLoaded();
    ASSERT_TRUE(popUp->getDoubleButton()->isEnabled());

    popUp->doublecoinBtnCallback();
    EXPECT_FALSE(popUp->getCollectButton()->isEnabled()) << "the buttons wait for the video";
    videoClosed(true);
    // A repeated close report must not double again: day 3's 30 becomes 60, not 120, and
    // collecting then brings the balance from 100 to 160.
    videoClosed(true);
    EXPECT_EQ(popUp->getReward(), 60);
    EXPECT_TRUE(popUp->isDoubled());
    EXPECT_FALSE(popUp->getDoubleButton()->isEnabled());
    videoLoaded();
    EXPECT_FALSE(popUp->getDoubleButton()->isEnabled()) << "doubled once is all";
    popUp->OnCollectButtonPressed();
    EXPECT_EQ(me_iCoinCount, 160);
}

TEST_F(RewardPopUpTest, AFailedVideoLeavesTheRewardAsItWas) {
    storeStreak(1, 90000);
    videoLoaded();
    auto* popUp = open<DailyRewardPopUp>();
    popUp->doublecoinBtnCallback();
    // The video ended without earning the reward, so day 1's 10 coins stay as they are and
    // collecting becomes possible again.
    videoClosed(false);
    EXPECT_EQ(popUp->getReward(), 10);
    EXPECT_TRUE(popUp->getCollectButton()->isEnabled());
    EXPECT_FALSE(popUp->getDoubleButton()->isEnabled()) << "no other video is ready";
}

TEST_F(RewardPopUpTest, ASceneChangeDuringTheFlightLeavesTheCoinsPaidOnce) {
    storeStreak(6, 90000);
    auto* popUp = open<DailyRewardPopUp>();
    popUp->OnCollectButtonPressed();
    GoalsTestEnv::advanceFrames(0.3);
    // Replaces the scene 18 frames into the flight. Day 6 pays 80 at the press, so the balance is
    // 180 although some coins never land.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    GoalsTestEnv::advanceFrames(2.5);
    EXPECT_EQ(me_iCoinCount, 180);
    EXPECT_EQ(storedCoins(), 180);
    EXPECT_LT(coinEvents, 20) << "the coins still in the air went with the scene";
}

TEST_F(RewardPopUpTest, BonusWordsFillTheBarAndPayTwentyForTen) {
    struct Case {
        int found;
        const char* label;
        float percent;
        bool collectable;
        int left;
    };
    // Ten words make one payout. 7 words fill 70 percent and stay stored, while 13 fill the bar,
    // pay once and leave 3 for the next time.
    const Case cases[] = {{7, "7/10", 70.0f, false, 7}, {10, "10/10", 100.0f, true, 0}, {13, "10/10", 100.0f, true, 3}};
    for (const Case& c : cases) {
        auto* stats = StatsManager::getInstance();
        prefs()->setIntegerForKey("BonusWordsCount_ENGLISH", c.found);
        results.clear();
        me_iCoinCount = 100;
        auto* popUp = open<BonusWordPopUp>();
        EXPECT_EQ(popUp->getCountLabel()->getString(), c.label);
        EXPECT_FALSE(popUp->getCollectButton()->isEnabled());
        // The button is still off at 1.4 seconds and settled at 1.6, even when enough words were
        // found.
        GoalsTestEnv::advanceFrames(1.4);
        EXPECT_FALSE(popUp->getCollectButton()->isEnabled()) << "only once the bar is full";
        GoalsTestEnv::advanceFrames(0.2);
        EXPECT_FLOAT_EQ(popUp->getProgressBar()->getPercentage(), c.percent) << c.found;
        EXPECT_EQ(popUp->getCollectButton()->isEnabled(), c.collectable) << c.found;

        // Called directly, so a disabled button does not stand in the way. With 7 words neither
        // call may pay, and with 10 or 13 only the first may, giving 120 rather than 140.
        popUp->collectButtonCallBack(nullptr);
        popUp->collectButtonCallBack(nullptr);
        EXPECT_EQ(me_iCoinCount, c.collectable ? 120 : 100) << c.found;
        EXPECT_EQ(stats->getLangBonusWordsCount(), c.left) << c.found;
        GoalsTestEnv::advanceFrames(2.0);
        EXPECT_EQ(results, c.collectable ? std::vector<std::string>{"close"} : std::vector<std::string>{});
        // The scene is shared by all rounds, so the pop-up is taken off before the next one opens.
        popUp->removeFromParent();
    }
}

} // namespace
