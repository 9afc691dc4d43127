/*
 * Checks the game controller's side of the ads: what it asks of the plug-in and when, and which
 * events it sends in answer to the callbacks. RecordingAdPlugin only writes the requests down, so
 * the tests play the network by calling the controller's listener methods themselves.
 * AppTestEnv::advance moves the time, which lets the retry and interstitial delays be checked from
 * both sides. The controller is a shared instance, so the fixture attaches the plug-in before each
 * test and detaches it afterwards.
 */
#include "AppTestEnv.h"

#include "ads/AdPlugin.h"
#include "app/GameController.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Node.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
GameController* gc() { return GameController::getInstance(); }

// Stands where the ad network would: records what the game asks of it.
class RecordingAdPlugin : public AdPlugin {
public:
    std::vector<std::string> calls;
    // Filled in when the fixture passes the plug-in to setAdPlugin(); the first test checks that
    // it is the controller itself.
    AdListener* listener = nullptr;
    void setListener(AdListener* l) override { listener = l; }
    void load(const std::string& name) override { calls.push_back("load " + name); }
    void show(const std::string& name) override { calls.push_back("show " + name); }
    void hide(const std::string& name) override { calls.push_back("hide " + name); }
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

class GameControllerAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gc()->setAdPlugin(&plugin);
        for (const char* name : {"videoAdAvailable", "videoAdSuccess", "videoAdFailure"}) {
            listeners.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { events.push_back(name); }));
        }
    }
    void TearDown() override {
        gc()->setAdPlugin(nullptr);
        // A global that the banner test leaves set; clearing it keeps one test's screen from
        // deciding whether a banner shows in the next.
        me_strScreenName.clear();
    }

    AppTestEnv env;
    RecordingAdPlugin plugin;
    std::vector<engine::EventListenerCustom*> listeners;
    std::vector<std::string> events;
};

TEST_F(GameControllerAdsTest, CachesThePlacementsInOrderAndListensToThePlugin) {
    EXPECT_EQ(plugin.listener, gc());
    gc()->cacheAds();
    EXPECT_EQ(plugin.take(), (std::vector<std::string>{"load bannerAd", "load interstialAd", "load rewardedAd"}));
}

TEST_F(GameControllerAdsTest, ALoadedBannerShowsOnlyOnTheMenuAndTheGameScreen) {
    const std::pair<const char*, bool> cases[] = {
        {"MenuScreen", true}, {"GameScreen", true}, {"LevelScreen", false}, {"SplashScreen", false}};
    for (const auto& [screen, shown] : cases) {
        me_strScreenName = screen;
        gc()->adViewDidReceiveAd(kBannerAd);
        EXPECT_EQ(plugin.take(), shown ? std::vector<std::string>{"show bannerAd"} : std::vector<std::string>{})
            << screen;
    }
    EXPECT_TRUE(events.empty());
    // A filled banner must not count as a ready video, so neither the event nor the flag may
    // change.
    EXPECT_FALSE(gc()->isVideoAdsAvailable());
}

TEST_F(GameControllerAdsTest, FailedLoadsShareOneRetryTimerAndNoPlacementIsLost) {
    gc()->adViewDidFailToReceiveAdWithError(kRewardedAd, "no fill");
    AppTestEnv::advance(3.0);
    gc()->adViewDidFailToReceiveAdWithError(kBannerAd, "no fill");
    // By now 8.9 seconds have passed since the first failure and 5.9 since the second. With a
    // timer for each placement, the rewarded ad would have been asked for at 6 seconds.
    AppTestEnv::advance(5.9); // the second failure pushed the timer back
    EXPECT_TRUE(plugin.take().empty());
    AppTestEnv::advance(0.2);
    EXPECT_EQ(plugin.take(), (std::vector<std::string>{"load rewardedAd", "load bannerAd"}));
    // Two more delays pass without a request: the timer fires once and needs a new failure to
    // start again.
    AppTestEnv::advance(12.0);
    EXPECT_TRUE(plugin.take().empty());
    // A placement that keeps failing keeps being retried.
    gc()->adViewDidFailToReceiveAdWithError(kRewardedAd, "no fill");
    gc()->adViewDidFailToReceiveAdWithError(kRewardedAd, "no fill");
    AppTestEnv::advance(6.1);
    // Two failures of the same placement before the timer fires lead to one load, not two.
    EXPECT_EQ(plugin.take(), (std::vector<std::string>{"load rewardedAd"}));
}

TEST_F(GameControllerAdsTest, OnlyTheDismissalOfARewardedVideoDecidesItsEvent) {
    struct Step {
        const char* what;
        std::vector<std::string> events;
        bool available;
    };
    const auto load = [] { gc()->adViewDidReceiveAd(kRewardedAd); };
    // The reward has to come before the dismissal: the controller only remembers it, and sends the
    // success once the video closes.
    const auto rewardThenClose = [] {
        gc()->showVideoAd();
        gc()->reward(kRewardedAd, "coins", 20.0);
        gc()->adViewDidDismissScreen(kRewardedAd);
    };
    load();
    EXPECT_EQ(events, (std::vector<std::string>{"videoAdAvailable"}));
    EXPECT_TRUE(gc()->isVideoAdsAvailable());
    events.clear();

    rewardThenClose();
    EXPECT_EQ(events, (std::vector<std::string>{"videoAdSuccess"}));
    // The video is used up by its dismissal, so the flag stays false until another one is
    // received.
    EXPECT_FALSE(gc()->isVideoAdsAvailable());
    events.clear();

    // Closed early: no reward callback before the dismissal.
    load();
    gc()->showVideoAd();
    gc()->adViewDidDismissScreen(kRewardedAd);
    EXPECT_EQ(events, (std::vector<std::string>{"videoAdAvailable", "videoAdFailure"}));
    events.clear();

    // A reward without a dismissal pays nothing, not even with the next video closed early.
    gc()->reward(kRewardedAd, "coins", 20.0);
    EXPECT_TRUE(events.empty());
    // Showing a video drops the reward left over from above; otherwise the dismissal that follows
    // would be taken for a success.
    gc()->showVideoAd();
    gc()->adViewDidDismissScreen(kRewardedAd);
    EXPECT_EQ(events, (std::vector<std::string>{"videoAdFailure"}));
    events.clear();

    // Rewards of other placements count for nothing.
    gc()->showVideoAd();
    gc()->reward(kInterstitialAd, "coins", 20.0);
    gc()->adViewDidDismissScreen(kRewardedAd);
    EXPECT_EQ(events, (std::vector<std::string>{"videoAdFailure"}));
    // One show comes from rewardThenClose and three from the direct calls. There is no load among
    // them, so the controller does not itself ask for a new video after a dismissal.
    EXPECT_EQ(plugin.take(), std::vector<std::string>(4, "show rewardedAd"));
}

TEST_F(GameControllerAdsTest, InterstitialsWaitForTheNextFrameAMinuteApartAndNeverOverATutorial) {
    gc()->showInterstial();
    EXPECT_TRUE(plugin.take().empty());
    AppTestEnv::advance(1.0 / 60.0);
    EXPECT_EQ(plugin.take(), (std::vector<std::string>{"show interstialAd"}));
    gc()->adViewWillPresentScreen(kInterstitialAd);
    gc()->adViewDidDismissScreen(kInterstitialAd);

    // Half a minute after the last interstitial, so the request below is dropped. It is not kept
    // for later either: nothing is shown while the next 31 seconds pass.
    AppTestEnv::advance(30.0);
    gc()->showInterstial();
    AppTestEnv::advance(1.0 / 60.0);
    EXPECT_TRUE(plugin.take().empty());

    // Together with the 30 seconds above this passes the minute, so only the tutorial can hold
    // back the next request.
    AppTestEnv::advance(31.0);
    // The RefPtr keeps the node alive until reset(). The controller must notice that the node is
    // gone and not keep it alive itself, or interstitials would stay blocked.
    engine::RefPtr<engine::Node> tutorial(engine::Node::create());
    gc()->setTutorialNode(tutorial.get());
    gc()->showInterstial();
    AppTestEnv::advance(1.0 / 60.0);
    EXPECT_TRUE(plugin.take().empty());
    tutorial.reset(); // the tutorial is over once its node is gone
    gc()->showInterstial();
    AppTestEnv::advance(1.0 / 60.0);
    // Shown without another wait, so the request refused during the tutorial did not start a new
    // minute.
    EXPECT_EQ(plugin.take(), (std::vector<std::string>{"show interstialAd"}));
}

TEST_F(GameControllerAdsTest, AClosedInterstitialBringsBackTheMusicWhenItIsOn) {
    auto* audio = engine::AudioEngine::getInstance();
    for (const bool musicOn : {false, true}) {
        gc()->setBGMEnabled(musicOn);
        audio->playBackgroundMusic("Sound/bgm_gameplay.mp3", true);
        audio->pauseBackgroundMusic();
        // Empties the log of the play and pause calls made above, so that only what the dismissal
        // causes is counted.
        AppTestEnv::takeAudioCalls();
        gc()->adViewDidDismissScreen(kInterstitialAd);
        const auto calls = AppTestEnv::takeAudioCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "resumeMusic Sound/bgm_gameplay.mp3"), musicOn ? 1 : 0) << musicOn;
        EXPECT_EQ(gc()->m_bBGMEnabled, musicOn);
    }
}

TEST_F(GameControllerAdsTest, TheLevelMapHidesTheBannerAndShowsADueInterstitialShortlyAfter) {
    // The pass without a due ad goes first, so no interstitial from it can hold back the one
    // expected in the second pass.
    for (const bool due : {false, true}) {
        me_bShowAds = due;
        engine::Director::getInstance()->runWithScene(LevelScene::create());
        // Building the map uses the flag up: even when it was true, it reads false at once, so one
        // due ad is not shown twice.
        EXPECT_FALSE(me_bShowAds);
        AppTestEnv::advance(0.6);
        auto calls = plugin.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "hide bannerAd"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "show interstialAd"), 0);
        // The interstitial appears between 0.6 and 0.8 seconds after the map starts, well after
        // the banner was hidden.
        AppTestEnv::advance(0.2);
        calls = plugin.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "show interstialAd"), due ? 1 : 0) << due;
        // Ends this pass's scene so that the next one starts with a new director, for which the
        // plug-in is then attached again.
        engine::Director::destroyInstance();
        gc()->setAdPlugin(&plugin);
    }
}

} // namespace
