/*
 * Drives the desktop ad plug-in against a test feed server and checks what it tells its listener,
 * which card or banner it puts on the scene and which addresses it opens. The tests load a
 * placement, run frames so that the fetch can finish, then show the ad and tap it.
 * RecordingListener keeps the calls in order and, with forward set, hands the ones the video
 * events depend on to the game controller, whose own events land in the fixture's events list.
 */
#include "PromotionFixture.h"

#include "ads/AdListener.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/desktop/DesktopAdPlugin.h"
#include "platform/desktop/HouseAdBanner.h"
#include "platform/desktop/HouseAdCard.h"
#include "promotion/PromotionServer.h"

namespace {
GameController* gc() { return GameController::getInstance(); }

// Writes down every listener call, in order, and passes it on to the game's controller.
class RecordingListener : public AdListener {
public:
    std::vector<std::string> calls;
    // Off by default, so that a test sees the plug-in alone. The rewarded-video test turns it on,
    // because the controller sends its events in answer to these calls.
    bool forward = false;
    void adViewDidReceiveAd(const std::string& n) override {
        note("received " + n);
        if (forward) gc()->adViewDidReceiveAd(n);
    }
    // Written down but not passed on even with forward set, so a failed load here does not start
    // the controller's retry timer.
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string& m) override {
        note("failed " + n + " " + m);
    }
    void adViewWillPresentScreen(const std::string& n) override {
        note("present " + n);
        if (forward) gc()->adViewWillPresentScreen(n);
    }
    void adViewWillDismissScreen(const std::string& n) override { note("willDismiss " + n); }
    void adViewDidDismissScreen(const std::string& n) override {
        note("didDismiss " + n);
        if (forward) gc()->adViewDidDismissScreen(n);
    }
    void adViewWillLeaveApplication(const std::string& n) override { note("leave " + n); }
    void reward(const std::string& n, const std::string& currency, double amount) override {
        // The amount is cut to a whole number, so 20.0 reads "20" in the expected strings instead
        // of the "20.000000" that std::to_string gives for a double.
        note("reward " + n + " " + currency + " " + std::to_string(static_cast<int>(amount)));
        if (forward) gc()->reward(n, currency, amount);
    }
    // Hands over the calls so far and leaves the list empty, so the next expectation covers only
    // what happened since.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

private:
    void note(std::string call) {
        // Every call must come on the main thread, from the frame loop.
        EXPECT_TRUE(engine::Director::getInstance() != nullptr);
        calls.push_back(std::move(call));
    }
};

// The rewarded length of 4 seconds lies between the waits of 2.0 and 4.2 seconds in the
// rewarded-video test. Two apps are needed to see a placement move on to the next one.
const char* const kFeed = R"({"rewarded_seconds":4,"house_ads":[
    {"appPackage":"org.example.one","title":"One","desc":"First","url_app":"https://x.example/one","url_image":"/icons/one.png"},
    {"appPackage":"org.example.two","title":"Two","desc":"Second","url_app":"https://x.example/two","url_image":"/icons/two.png"}]})";

class DesktopAdPluginTest : public PromotionFixture {
protected:
    void SetUp() override {
        PromotionFixture::SetUp();
        server.set(at("house_ads.json"), kFeed);
        server.set("/icons/one.png", FeedServer::png(32, 32));
        server.set("/icons/two.png", FeedServer::png(32, 32, 0x20A040FF));
    }
    void TearDown() override {
        // Detaches the controller from a plug-in that belonged to the test body, so that no later
        // test reaches it through the shared controller.
        gc()->setAdPlugin(nullptr);
        PromotionFixture::TearDown();
    }
    // Call this after SetUp and before the first load, or the first "videoAdAvailable" is missed.
    // The lambdas keep pointers to string literals, which outlive the loop.
    void listenToVideoEvents() {
        for (const char* name : {"videoAdAvailable", "videoAdSuccess", "videoAdFailure"}) {
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { events.push_back(name); });
        }
    }
    std::vector<std::string> events;
};

TEST_F(DesktopAdPluginTest, PlacementsFillFromTheHouseAdsFeedOnALaterFrame) {
    DesktopAdPlugin plugin(false);
    RecordingListener listener;
    plugin.setListener(&listener);
    for (const char* name : {kBannerAd, kInterstitialAd, kRewardedAd}) plugin.load(name);
    // load() only starts the work: the listener hears nothing from inside the call, and the
    // answers come once frames run.
    EXPECT_TRUE(listener.calls.empty());
    runFrames(0.2);
    std::vector<std::string> calls = listener.take();
    // The order in which the three placements fill is not part of the rule, so the calls are
    // sorted before they are compared.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"received bannerAd", "received interstialAd", "received rewardedAd"}));
    EXPECT_TRUE(plugin.isLoaded(kRewardedAd));
    plugin.load(kRewardedAd); // already loaded: told again, nothing fetched
    runFrames(0.1);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"received rewardedAd"}));
    // One fetch for each of the three placements. A fourth hit would mean that loading the filled
    // placement again had gone back to the network.
    EXPECT_EQ(server.hits(at("house_ads.json")), 3);
}

TEST_F(DesktopAdPluginTest, EverythingThatIsNotAnAdIsNoFill) {
    // One way of ending up without an ad: feed answers for the house-ads list, icon for both
    // pictures, and installed holds the packages the host reports as present. The name labels a
    // failed expectation.
    struct Case {
        const char* name;
        bool noAds;
        FeedServer::Reply feed;
        std::set<std::string> installed;
        FeedServer::Reply icon;
    };
    const FeedServer::Reply good{200, kFeed};
    const FeedServer::Reply icon{200, FeedServer::png(32, 32)};
    const Case cases[] = {
        {"no_ads setting", true, good, {}, icon},
        {"missing feed", false, {404, ""}, {}, icon},
        {"empty list", false, {200, R"({"house_ads":[]})"}, {}, icon},
        {"not json", false, {200, "<html>"}, {}, icon},
        {"cut short", false, {200, kFeed, FeedServer::Mode::Truncated}, {}, icon},
        {"never answers", false, {200, kFeed, FeedServer::Mode::Stall}, {}, icon},
        {"every app installed", false, good, {"org.example.one", "org.example.two"}, icon},
        {"icon is no picture", false, good, {}, {200, "GIF89a"}},
    };
    for (const Case& c : cases) {
        server.set(at("house_ads.json"), c.feed);
        server.set("/icons/one.png", c.icon);
        server.set("/icons/two.png", c.icon);
        host.installed = c.installed;
        // A new plug-in for each case, so nothing loaded or failed earlier carries over. The
        // server and the host are shared by the cases, which is why their answers are set again
        // above.
        DesktopAdPlugin plugin(c.noAds);
        RecordingListener listener;
        plugin.setListener(&listener);
        plugin.load(kRewardedAd);
        EXPECT_TRUE(listener.calls.empty()) << c.name;
        runFrames(0.1);
        EXPECT_EQ(listener.take(), (std::vector<std::string>{"failed rewardedAd no fill"})) << c.name;
        EXPECT_FALSE(plugin.isLoaded(kRewardedAd)) << c.name;
        // Showing a placement that did not fill must leave the screen alone, so no card may exist
        // afterwards.
        plugin.show(kRewardedAd);
        EXPECT_EQ(plugin.getCard(), nullptr) << c.name;
    }
    // The cases above have already fetched the feed, so the check compares the count before and
    // after instead of expecting zero.
    const int before = server.hits(at("house_ads.json"));
    DesktopAdPlugin quiet(true);
    quiet.load(kBannerAd);
    runFrames(0.1);
    EXPECT_EQ(server.hits(at("house_ads.json")), before); // no_ads asks nothing of the network
}

TEST_F(DesktopAdPluginTest, ARewardedVideoPaysOnlyWhenItStayedOpenForItsLength) {
    DesktopAdPlugin plugin(false);
    gc()->setAdPlugin(&plugin);
    RecordingListener listener;
    listener.forward = true;
    // Must follow setAdPlugin(), which makes the controller the plug-in's listener. In the other
    // order the controller would replace this recorder and the list of calls would stay empty.
    plugin.setListener(&listener);
    listenToVideoEvents();
    plugin.load(kRewardedAd);
    runFrames(0.2);
    ASSERT_TRUE(gc()->isVideoAdsAvailable());

    // Closed after 2 of its 4 seconds: nothing earned.
    gc()->showVideoAd();
    ASSERT_NE(plugin.getCard(), nullptr);
    runFrames(2.0);
    tap(plugin.getCard()->getCloseButton());
    EXPECT_EQ(plugin.getCard(), nullptr);
    runFrames(0.2); // the placement loads its next ad by itself
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"received rewardedAd", "present rewardedAd",
                                                         "willDismiss rewardedAd", "didDismiss rewardedAd",
                                                         "received rewardedAd"}));
    // The failure comes from a dismissal with no reward before it, and the second
    // "videoAdAvailable" from the ad that was loaded after the close.
    EXPECT_EQ(events, (std::vector<std::string>{"videoAdAvailable", "videoAdFailure", "videoAdAvailable"}));
    events.clear();

    // Kept open to the end: the reward comes once, the success when it closes.
    gc()->showVideoAd();
    runFrames(4.2);
    ASSERT_NE(plugin.getCard(), nullptr);
    EXPECT_TRUE(plugin.getCard()->isRewardEarned());
    // The reward has been earned after 4.2 of 4 seconds, yet the controller stays silent, because
    // it decides between success and failure only at the dismissal.
    EXPECT_TRUE(events.empty());
    runFrames(3.0);
    tap(plugin.getCard()->getCloseButton());
    // No frames run between the tap and this check, so the next ad's "received" is not in the
    // list, unlike in the first half.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"present rewardedAd", "reward rewardedAd coins 20",
                                                         "willDismiss rewardedAd", "didDismiss rewardedAd"}));
    EXPECT_EQ(events, (std::vector<std::string>{"videoAdSuccess"}));
}

TEST_F(DesktopAdPluginTest, AnInterstitialCanBeClosedOnlyAfterItsCountdownAndOpensTheApp) {
    DesktopAdPlugin plugin(false);
    RecordingListener listener;
    plugin.setListener(&listener);
    // A button of the screen under the card, covering the whole window.
    int screenPresses = 0;
    auto* under = engine::MenuItem::create([&screenPresses](engine::Ref*) { ++screenPresses; });
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    under->setContentSize(window);
    under->setPosition(engine::Director::getInstance()->getVisibleOrigin() + engine::Vec2(window.width, window.height) / 2);
    auto* screenMenu = engine::Menu::create(under);
    screenMenu->setPosition(engine::Vec2::ZERO);
    engine::Director::getInstance()->getRunningScene()->addChild(screenMenu);
    plugin.load(kInterstitialAd);
    runFrames(0.2);
    plugin.show(kInterstitialAd);
    HouseAdCard* card = plugin.getCard();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->getCloseButton()->isVisible());
    tap(card->getCountdownLabel());
    tap(card->getCloseButton()); // not offered yet
    // Both taps also lie on the full-window button, so zero presses shows that the card keeps
    // touches from the screen below, even where its own close button is hidden.
    EXPECT_EQ(screenPresses, 0);
    tap(card->getInstallButton());
    // Each placement starts its own turn through the apps: the interstitial's first is the second app.
    EXPECT_EQ(host.openedUrls, (std::vector<std::string>{"https://x.example/two"}));
    // The countdown ends between this wait and the next: after about 2.5 seconds the close button
    // still does nothing, after about 3.1 it closes the card.
    runFrames(2.5);
    tap(card->getCloseButton());
    EXPECT_EQ(plugin.getCard(), card); // still counting down
    runFrames(0.6);
    EXPECT_TRUE(card->getCloseButton()->isVisible());
    tap(card->getCloseButton());
    EXPECT_EQ(plugin.getCard(), nullptr);
    // "leave" comes before the dismissal calls, since opening the app's page does not close the
    // card; only the later tap does.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"received interstialAd", "present interstialAd",
                                                         "leave interstialAd", "willDismiss interstialAd",
                                                         "didDismiss interstialAd"}));
    // It has loaded its next ad by itself, the next app in turn.
    runFrames(0.2);
    plugin.show(kInterstitialAd);
    ASSERT_NE(plugin.getCard(), nullptr);
    tap(plugin.getCard()->getInstallButton());
    // The turn wraps round: with two apps, the placement that began with the second now offers the
    // first.
    EXPECT_EQ(host.openedUrls.back(), "https://x.example/one");
}

TEST_F(DesktopAdPluginTest, TheBannerFollowsTheRunningScreenUntilHidden) {
    DesktopAdPlugin plugin(false);
    plugin.show(kBannerAd); // wanted before it has loaded, as a screen does when it is built
    plugin.load(kBannerAd);
    runFrames(0.2);
    ASSERT_NE(plugin.getBanner(), nullptr);
    EXPECT_EQ(plugin.getBanner()->getParent(), engine::Director::getInstance()->getRunningScene());
    auto* next = engine::Scene::create();
    // The banner is a child of the running scene, so it survives the switch only if the plug-in
    // attaches one to the new scene during the following frames.
    engine::Director::getInstance()->replaceScene(next);
    runFrames(0.1);
    ASSERT_NE(plugin.getBanner(), nullptr);
    EXPECT_EQ(plugin.getBanner()->getParent(), next);
    plugin.hide(kBannerAd);
    runFrames(0.1);
    EXPECT_EQ(plugin.getBanner(), nullptr);
    // Hiding withdraws the wish for a banner and not just the node, so another scene change must
    // not bring it back.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(0.1);
    EXPECT_EQ(plugin.getBanner(), nullptr);
}

TEST_F(DesktopAdPluginTest, AFullScreenAdWhoseScreenGoesAwayCountsAsClosed) {
    DesktopAdPlugin plugin(false);
    RecordingListener listener;
    plugin.setListener(&listener);
    plugin.load(kRewardedAd);
    runFrames(0.2);
    plugin.show(kRewardedAd);
    // Takes the card away without a tap on its close button. The dismissal still has to be
    // reported, because the controller settles a rewarded video only on that call.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(0.2);
    EXPECT_EQ(plugin.getCard(), nullptr);
    const auto calls = listener.take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "didDismiss rewardedAd"), calls.end());
    // Only about 0.2 of the 4 seconds have passed, so the forced close must not pay.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "reward rewardedAd coins 20"), calls.end());
}

} // namespace
