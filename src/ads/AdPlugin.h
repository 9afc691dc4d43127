#pragma once

#include <string>

class AdListener;

/// The placement names the ad plug-in is configured with.
inline constexpr const char* kBannerAd = "bannerAd";
inline constexpr const char* kInterstitialAd = "interstialAd";
inline constexpr const char* kRewardedAd = "rewardedAd";

/// An ad network as the game sees it: placements addressed by name are loaded, shown and hidden, and every outcome
/// comes back to one listener on the main thread, never inside the call that caused it.
class AdPlugin {
public:
    virtual ~AdPlugin() = default;

    /// Sets (or clears, with null) the listener of every placement.
    virtual void setListener(AdListener* listener) = 0;
    /// Starts loading an ad for the placement; the listener hears whether it arrived.
    virtual void load(const std::string& name) = 0;
    /// Shows the placement's loaded ad; without one nothing happens.
    virtual void show(const std::string& name) = 0;
    /// Hides the placement (the banner); full-screen placements close themselves.
    virtual void hide(const std::string& name) = 0;
};
