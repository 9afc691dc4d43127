#include "PopUpFixture.h"

#include "ads/FreeCoinsPopUp.h"
#include "app/GameController.h"
#include "app/Globals.h"

#include "engine/events/EventDispatcher.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

namespace {

using FreeCoinsPopUpTest = PopUpFixture;

TEST_F(FreeCoinsPopUpTest, AVideoPaysTwentyFreeCoinsOnceAndCloses) {
    auto* dispatcher = director->getEventDispatcher();
    auto* popUp = open<FreeCoinsPopUp>();
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled()) << "no video ready";
    GameController::getInstance()->setVideoAdsAvailable(true);
    dispatcher->dispatchCustomEvent("videoAdAvailable");
    EXPECT_TRUE(popUp->getWatchButton()->isEnabled());
    dispatcher->dispatchCustomEvent("videoAdFailure");
    EXPECT_TRUE(popUp->getWatchButton()->isEnabled()) << "another video is still ready";
    GameController::getInstance()->setVideoAdsAvailable(false);
    dispatcher->dispatchCustomEvent("videoAdSuccess");
    dispatcher->dispatchCustomEvent("videoAdSuccess");
    EXPECT_EQ(me_iCoinCount, 120);
    EXPECT_EQ(prefs()->getIntegerForKey("Coins"), 120);
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled());
    EXPECT_FALSE(popUp->getCloseButton()->isEnabled());
    seconds(1.7);
    EXPECT_TRUE(results.empty());
    seconds(0.2);
    EXPECT_EQ(results, Calls{"close"});
}

} // namespace
