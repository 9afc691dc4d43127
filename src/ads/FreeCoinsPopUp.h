#pragma once

#include "popups/PopUp.h"
#include "popups/VideoAdListeners.h"

namespace engine {
class MenuItemSprite;
}

/// Free coins for a rewarded video: 20 coins per completed video, then the pop-up closes itself.
class FreeCoinsPopUp : public PopUp {
public:
    /// Coins one video pays.
    static constexpr int kReward = 20;
    /// Seconds from the payment until the pop-up closes.
    static constexpr float kCloseDelay = 1.8f;

    /// Builds the pop-up (the watch button is active only while a video is ready); `closeCallback` is the
    /// manager's.
    explicit FreeCoinsPopUp(std::function<void()> closeCallback);
    ~FreeCoinsPopUp() override;

    /// The close button (tag 0) closes with "close".
    void OnButtonPressed(engine::Ref* sender) override;
    /// Watch: asks for a rewarded video.
    void watchVideoBtnCallback(engine::Ref* sender);
    /// A video became available.
    void videoAdsAvailble();
    /// The video paid: 20 coins, once per pop-up, and the pop-up closes 1.8 s later.
    void onVideoAdSuccess();
    /// The video failed.
    void onVideoAdFailure();
    /// Flies the coins to the counter.
    void coinAddAnimation();

    /// Returns true once this pop-up's reward has been paid.
    bool isRewardGranted() const { return m_bRewardGranted; }
    engine::MenuItemSprite* getWatchButton() const { return m_pWatchBtn; }
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseBtn; }

private:
    engine::MenuItemSprite* m_pWatchBtn = nullptr;
    engine::MenuItemSprite* m_pCloseBtn = nullptr;
    bool m_bRewardGranted = false;
    VideoAdListeners m_videoListeners;
};
