/*
 * Plays the controller's rewarded-video steps against the free-coins pop-up and checks its
 * buttons, the coin count in memory and in the preferences, and the delayed close.
 */
#include "PopUpFixture.h"

#include "ads/FreeCoinsPopUp.h"
#include "app/GameController.h"
#include "app/Globals.h"

#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

namespace {

using FreeCoinsPopUpTest = PopUpFixture;

TEST_F(FreeCoinsPopUpTest, AVideoPaysTwentyFreeCoinsOnceAndCloses) {
    auto* popUp = open<FreeCoinsPopUp>();
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled()) << "no video ready";
    videoLoaded();
    EXPECT_TRUE(popUp->getWatchButton()->isEnabled());
    popUp->getWatchButton()->activate();
    videoClosed(false);
    EXPECT_EQ(me_iCoinCount, 100) << "a video closed early pays nothing";
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled()) << "and no other video is ready";

    videoLoaded();
    popUp->getWatchButton()->activate();
    videoClosed(true);
    // A repeated reward and dismissal without a new video pays nothing more: 100 becomes 120, not
    // 140. The steps report an amount of 1.0, so the 20 coins are not taken from it.
    videoClosed(true);
    EXPECT_EQ(me_iCoinCount, 120);
    EXPECT_EQ(prefs()->getIntegerForKey("Coins"), 120);
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled());
    EXPECT_FALSE(popUp->getCloseButton()->isEnabled());
    // The pop-up closes between 1.7 and 1.9 seconds after paying.
    seconds(1.7);
    EXPECT_TRUE(results.empty());
    seconds(0.2);
    EXPECT_EQ(results, Calls{"close"});
}

} // namespace
