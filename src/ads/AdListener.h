#pragma once

#include <string>

/// What an ad plug-in reports back, each call naming the placement first. Calls arrive on the main thread.
class AdListener {
public:
    virtual ~AdListener() = default;

    /// The placement has an ad ready to show.
    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    /// The placement could not load an ad ("no fill", a network failure).
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) = 0;
    /// A full-screen ad of the placement is about to cover the game.
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    /// A full-screen ad of the placement is about to close.
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    /// A full-screen ad of the placement has closed.
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    /// The player followed the ad out of the game.
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;
    /// The placement's ad earned the player its reward.
    virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
};
