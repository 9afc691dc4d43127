#pragma once

#include "ads/AdListener.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "promotion/PromotionData.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class AdPlugin;

/// The central singleton: text-coded preference wrappers, sound switches, last-day bookkeeping, rating counters
/// and small utilities. Other areas (ads, cloud sync, promotion) add their operations to this class in their own
/// source files; each group below is marked with its area.
class GameController : public AdListener {
public:
    /// Returns the singleton; the first call seeds the 48-bit random generator with the current time.
    static GameController* getInstance();

    static GameController* gameObject;

    // --- Preferences (text-coded entries; none of them flushes the store) ---------------------------------------

    /// Stores `value` as the key followed by "true" or "false".
    void setBoolForKey(const char* key, bool value);
    /// Returns true exactly when the stored text (or the coded default) is the key followed by "true".
    bool getBoolForKey(const char* key, bool defaultValue);
    /// Stores `value` as decimal text.
    void setIntegerForKey(const char* key, int value);
    /// Returns the stored decimal text as an int; text that is not a number gives 0.
    int getIntegerForKey(const char* key, int defaultValue);
    /// Stores `value` as "%f" text.
    void setFloatForKey(const char* key, float value);
    /// Returns the stored text parsed with strtod (0 when it is no number).
    float getFloatForKey(const char* key, float defaultValue);
    /// Stores `value` as "%lf" text.
    void setDoubleForKey(const char* key, double value);
    /// Returns the stored text parsed with strtod (0 when it is no number).
    double getDoubleForKey(const char* key, double defaultValue);
    /// Stores the string as it is.
    void setStringForKey(const char* key, const std::string& value);
    /// Returns the stored string, or `defaultValue` when the key is absent.
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    // --- Sound --------------------------------------------------------------------------------------------------

    /// Plays `file` once as an effect when "isSFXEnable" is on.
    void playSFX(const char* file);
    /// Starts `file` as background music when "isBGMEnable" is on.
    void playBGM(const char* file, bool loop);
    /// Stops the music (keeping it loaded) and every effect, whatever the switches say.
    void stopSounds();
    /// Stores the effects switch under "isSFXEnable".
    void setSFXEnabled(bool enabled);
    /// Stores the music switch under "isBGMEnable".
    void setBGMEnabled(bool enabled);
    /// Reads, caches and returns the effects switch.
    bool isSFXEnabled();
    /// Reads, caches and returns the music switch.
    bool isBGMEnabled();

    // --- Days and rating ----------------------------------------------------------------------------------------

    /// Loads the stored last day ("lastYear", "lastMonth", "lastMDay"); unset, it is one year ago today.
    void initLastDay();
    /// Returns true when today (local time) is a later calendar day than the last day.
    bool isDayHasPassed();
    /// Stores today as the last day.
    void setTodayAsLastDay();
    /// Updates the rating counters "rateCounter", "showrate" and "levelRate" once per launch.
    void checkForRatePopUp();
    /// Replaces the wall clock that the day rules read (an empty function restores the system clock).
    void setTimeSource(std::function<std::time_t()> source);
    /// Returns the current time from the time source.
    std::time_t currentTime() const;

    // --- Utilities ----------------------------------------------------------------------------------------------

    /// Returns a value from `min` to `max`, both included (`max` >= `min`).
    int getRandom(int min, int max);
    /// Appends the pieces of `text` between `delimiter`s to `out` and returns it (no empty last piece).
    std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& out);
    /// Returns the pieces of `text` between `delimiter`s.
    std::vector<std::string> split(const std::string& text, char delimiter);
    /// Returns the short display form of a coin count ("12.3 K", "1.2 L", "1.23 Cr").
    std::string getCoinsFormat(int coins);
    /// Returns "JAN" to "DEC" for 0 to 11, else the empty string.
    std::string getMonthName(int month);
    /// Adds a self-removing star burst of `count` particles to `parent` at `position`, z-order 5.
    void doParticleEffect(engine::Node* parent, const engine::Vec2& position, int count);

    // --- Ads ----------------------------------------------------------------------------------------------------

    /// Connects the ad plug-in (null: none) and becomes its listener; the ad state starts afresh.
    void setAdPlugin(AdPlugin* plugin);
    /// Returns the connected ad plug-in, or null.
    AdPlugin* getAdPlugin() const { return m_pAdPlugin; }
    /// Asks the ad plug-in to load the banner, interstitial and rewarded placements, in that order.
    void cacheAds();
    /// Shows the banner placement.
    void showBanner();
    /// Hides the banner placement.
    void hideBanner();
    /// Shows the interstitial on the next pass of the main loop, unless one was shown under a minute ago or a
    /// tutorial is running.
    void showInterstial();
    /// Shows the rewarded video.
    void showVideoAd();
    /// Returns true while a rewarded video is ready.
    bool isVideoAdsAvailable() const { return m_bVideoAvailable; }
    /// Forgets (or, for tests, assumes) a loaded rewarded video without a call from the plug-in.
    void setVideoAdsAvailable(bool available) { m_bVideoAvailable = available; }
    /// Tells the ads which node shows a tutorial; while it lives no interstitial covers it.
    void setTutorialNode(engine::Node* node);

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;

    /// Least time between two interstitials, in seconds of the engine's clock.
    static constexpr double kInterstitialGap = 60.0;
    /// Delay of the reload after a failed load, in seconds.
    static constexpr float kAdRetryDelay = 6.0f;

    // --- Promotion ----------------------------------------------------------------------------------------------

    /// The promotion feeds' content, kept for the whole run.
    PromotionData m_promotion;

    // --- Cloud sync -----------------------------------------------------------------------------------------------

    /// Appends every string of the "languageData" array of `json` to the list of ids with cloud language data.
    void parseLanguageDataUserIds(std::string json);
    /// Merges the cloud language data `json` into the local progress.
    void updateUserDataInGame(std::string json);
    /// Pushes the signed-in user's leaderboard record and language data to the cloud (nothing when signed out).
    void updateUserDataToFireBase();
    /// Returns true when `id` is in the list of ids with cloud language data.
    bool checkIsFbIDAlreadyClaimedReward(const std::string& id) const;
    /// Asks the host for the leaderboard of the current language.
    void getLeaderboardData();
    /// Asks the host for the signed-in user's language data (nothing when not signed in).
    void getUserLanguageData();
    /// Apple sign-in succeeded: stores "connectAs" "Apple", the id without dots and the name.
    void connectedToAppleId(const std::string& id, const std::string& name);
    /// Apple sign-in failed: empties "connectAs", "AppleId" and "AppleIdName".
    void FailedToConnectAppleId();
    /// Stores the player's leaderboard position under "UserIndex".
    void saveUserRank(int rank);
    /// Returns the cloud user id of the sign-in named by "connectAs", or empty when signed out.
    std::string getCloudUserId();

    // --- Shared members ---------------------------------------------------------------------------------------

    /// The last value read or written for "isSFXEnable".
    bool m_bSFXEnabled = false;
    /// The last value read or written for "isBGMEnable".
    bool m_bBGMEnabled = false;
    /// The stored last day in broken-down local time form: years since 1900, month 0 to 11, day 1 to 31.
    int m_iLastYear = 0;
    int m_iLastMonth = 0;
    int m_iLastMDay = 0;
    /// User ids that already have cloud language data; appended to, never cleared during a run.
    std::vector<std::string> m_vLangDataUserIds;

private:
    GameController();
    void retryFailedAds();

    AdPlugin* m_pAdPlugin = nullptr;
    bool m_bVideoAvailable = false;
    bool m_bRewardEarned = false;
    engine::WeakHandle<engine::Node> m_tutorialNode;
    double m_dLastInterstitialAt = -1.0;
    std::vector<std::string> m_vAdsToRetry;

    std::function<std::time_t()> m_timeSource;
};
