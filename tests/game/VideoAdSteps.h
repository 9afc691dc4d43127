#pragma once

#include "app/GameController.h"

// The rewarded video's steps as the ad plug-in reports them to the game controller, for the reward pop-ups' tests.

/// No video is loaded and none is showing (no plug-in connected).
inline void resetVideoAds() { GameController::getInstance()->setAdPlugin(nullptr); }
/// A rewarded video has loaded: the controller dispatches "videoAdAvailable".
inline void videoLoaded() { GameController::getInstance()->adViewDidReceiveAd("rewardedAd"); }
/// The video closes, after its reward when `rewarded`: the controller dispatches "videoAdSuccess" or
/// "videoAdFailure", and no video is loaded any more.
inline void videoClosed(bool rewarded) {
    if (rewarded) GameController::getInstance()->reward("rewardedAd", "coins", 1.0);
    GameController::getInstance()->adViewDidDismissScreen("rewardedAd");
}
