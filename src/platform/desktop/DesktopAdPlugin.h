#pragma once

#include "ads/AdPlugin.h"
#include "engine/base/Ref.h"
#include "promotion/PromotionEntry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Node;
class Texture;
} // namespace engine
class HouseAdBanner;
class HouseAdCard;

/// The desktop's ad network: house ads for our own apps, read from the promotion server's "house_ads.json".
/// Loading a placement fetches the feed and the icon of its next app in turn; no server, no feed, a failed fetch
/// or an empty list is "no fill". The banner is a strip at the bottom of whatever screen is running; the
/// interstitial and the rewarded video are full-screen cards. After a full-screen ad closes the placement loads
/// again by itself. Every listener call comes on the main thread, on a later pass of the loop than the request.
class DesktopAdPlugin : public AdPlugin {
public:
    /// The house-ads feed in the game's folder of the promotion server.
    static constexpr const char* FEED_FILE = "house_ads.json";
    /// Seconds before an interstitial can be closed.
    static constexpr int kInterstitialSeconds = 3;
    /// Seconds a rewarded card must stay open, unless the feed's "rewarded_seconds" (1 to 30) says otherwise.
    static constexpr int kRewardedSeconds = 5;
    /// Reward the rewarded card reports.
    static constexpr double kRewardAmount = 20.0;
    /// Z-order of the banner and of the cards in the running scene (above pop-ups, below toasts).
    static constexpr int kBannerZOrder = 9000;
    static constexpr int kCardZOrder = 9500;

    /// Makes the plug-in; with `noAds` every load fails as no fill.
    explicit DesktopAdPlugin(bool noAds);
    ~DesktopAdPlugin() override;
    DesktopAdPlugin(const DesktopAdPlugin&) = delete;
    DesktopAdPlugin& operator=(const DesktopAdPlugin&) = delete;

    void setListener(AdListener* listener) override;
    void load(const std::string& name) override;
    void show(const std::string& name) override;
    void hide(const std::string& name) override;

    /// Returns true when the placement holds an ad ready to show.
    bool isLoaded(const std::string& name) const;
    /// Returns the full-screen card on screen, or null.
    HouseAdCard* getCard() const { return m_card.get(); }
    /// Returns the banner on screen, or null.
    HouseAdBanner* getBanner() const { return m_banner.get(); }

private:
    struct Slot {
        bool loading = false;
        bool loaded = false;
        size_t served = 0;
        PromotionEntry entry;
        engine::RefPtr<engine::Texture> icon;
    };

    void onFeed(const std::string& name, const std::string& body, bool ok);
    void onIcon(const std::string& name, engine::Texture* icon);
    void fail(const std::string& name);
    void later(std::function<void()> work);
    void showCard(const std::string& name);
    void closeCard();
    void openApp(const std::string& name, const std::string& url);
    void onFrame();

    bool m_bNoAds;
    AdListener* m_pListener = nullptr;
    std::map<std::string, Slot> m_slots;
    int m_iRewardedSeconds = kRewardedSeconds;
    bool m_bBannerWanted = false;
    engine::WeakHandle<HouseAdBanner> m_banner;
    engine::WeakHandle<HouseAdCard> m_card;
    std::string m_strCardName;
    // Requests and posted work hold this; they drop their results once the plug-in is gone.
    engine::RefPtr<engine::Node> m_owner;
    std::shared_ptr<bool> m_alive;
};
