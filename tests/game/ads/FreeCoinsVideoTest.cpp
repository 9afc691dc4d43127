/*
 * Runs the free-coins pop-up, the game controller and the desktop plug-in together, from the tap
 * on the watch button to the stored coins. The fixture fills the rewarded placement first, so a
 * pop-up opened afterwards finds a video ready. The tap brings up the plug-in's card, and closing
 * the card makes the controller send the event on which the pop-up pays or does not.
 */
#include "PromotionFixture.h"

#include "ads/FreeCoinsPopUp.h"
#include "app/GameController.h"
#include "app/Globals.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/desktop/DesktopAdPlugin.h"
#include "platform/desktop/HouseAdCard.h"

namespace {
GameController* gc() { return GameController::getInstance(); }
engine::Preferences* store() { return engine::Preferences::getInstance(); }

// The free-coins pop-up with the desktop's house ads behind the watch button, fed from loopback.
class FreeCoinsVideoTest : public PromotionFixture {
protected:
    void SetUp() override {
        PromotionFixture::SetUp();
        server.set(at("house_ads.json"), R"({"rewarded_seconds":5,"house_ads":[{"appPackage":"org.example.a",
            "title":"A","desc":"An app","url_app":"https://x.example/a","url_image":"/a.png"}]})");
        server.set("/a.png", FeedServer::png(32, 32));
        // Has to come before the load, since attaching makes the controller the listener that
        // learns of the filled placement.
        gc()->setAdPlugin(&plugin);
        // The count lives in the preferences and in me_iCoinCount; both start at 100, so a payment
        // shows as 120 in each.
        store()->setIntegerForKey("Coins", 100);
        me_iCoinCount = 100;
        plugin.load(kRewardedAd);
        runFrames(0.2);
    }
    void TearDown() override {
        gc()->setAdPlugin(nullptr);
        PromotionFixture::TearDown();
    }
    FreeCoinsPopUp* openPopUp() {
        auto* popUp = new FreeCoinsPopUp([this] { ++closes; });
        popUp->autorelease();
        const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
        popUp->setPosition(safe.getMidX(), safe.getMidY());
        engine::Director::getInstance()->getRunningScene()->addChild(popUp, 10);
        return popUp;
    }

    DesktopAdPlugin plugin{false};
    int closes = 0;
};

TEST_F(FreeCoinsVideoTest, AVideoClosedEarlyPaysNothingAndAFullOnePaysTwentyOnce) {
    ASSERT_TRUE(gc()->isVideoAdsAvailable());
    FreeCoinsPopUp* popUp = openPopUp();
    ASSERT_TRUE(popUp->getWatchButton()->isEnabled());

    tap(popUp->getWatchButton());
    ASSERT_NE(plugin.getCard(), nullptr);
    // Three of the feed's five seconds are too few for the reward; the 5.2 seconds of the second
    // video are enough.
    runFrames(3.0);
    tap(plugin.getCard()->getCloseButton());
    EXPECT_EQ(me_iCoinCount, 100);
    EXPECT_FALSE(popUp->isRewardGranted());
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled()); // until the next video has loaded
    runFrames(0.2);
    EXPECT_TRUE(popUp->getWatchButton()->isEnabled());

    tap(popUp->getWatchButton());
    runFrames(5.2);
    tap(plugin.getCard()->getCloseButton());
    EXPECT_EQ(me_iCoinCount, 120);
    EXPECT_EQ(store()->getIntegerForKey("Coins"), 120);
    EXPECT_TRUE(popUp->isRewardGranted());
    EXPECT_FALSE(popUp->getCloseButton()->isEnabled()); // the coins are flying
    runFrames(2.0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popUp->getResultName(), "close");

    // Another video while the paid pop-up is still on screen pays nothing more.
    gc()->showVideoAd();
    // Whether a card opens here is left open, as the coin count must stay at 120 either way.
    if (plugin.getCard()) {
        runFrames(5.2);
        tap(plugin.getCard()->getCloseButton());
    }
    runFrames(0.5);
    EXPECT_EQ(me_iCoinCount, 120);
}

TEST_F(FreeCoinsVideoTest, WithoutAVideoTheWatchButtonStaysOff) {
    // The fixture has already loaded a video, so its plug-in is detached first and then replaced
    // by one that never fills.
    gc()->setAdPlugin(nullptr);
    DesktopAdPlugin empty(true);
    gc()->setAdPlugin(&empty);
    gc()->cacheAds();
    runFrames(0.2);
    FreeCoinsPopUp* popUp = openPopUp();
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled());
    tap(popUp->getWatchButton());
    EXPECT_EQ(empty.getCard(), nullptr);
    // Long enough for the controller's retry, which comes about six seconds after a failed load.
    runFrames(7.0); // the retries find no fill either
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled());
    tap(popUp->getCloseButton());
    EXPECT_EQ(popUp->getResultName(), "close");
    // The local plug-in is destroyed at the end of this body, before TearDown runs, so the
    // controller has to let go of it here.
    gc()->setAdPlugin(nullptr);
}

} // namespace
