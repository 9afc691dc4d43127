// The ad operations and the ad plug-in's listener: the only place that talks to the plug-in.
#include "app/GameController.h"

#include "ads/AdPlugin.h"
#include "app/Globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace {
// Together with the controller as target this key names the retry timer; scheduling and cancelling
// must use the same pair.
constexpr const char* kRetryKey = "once";

void dispatch(const char* event) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}
} // namespace

// The old plug-in is detached first so that it stops reporting here, and the new one is attached
// last, so that its first callback already finds cleared state. Passing the current plug-in again
// only resets the state.
void GameController::setAdPlugin(AdPlugin* plugin) {
    if (m_pAdPlugin && m_pAdPlugin != plugin) m_pAdPlugin->setListener(nullptr);
    m_pAdPlugin = plugin;
    m_bVideoAvailable = false;
    m_bRewardEarned = false;
    m_dLastInterstitialAt = -1.0;
    m_vAdsToRetry.clear();
    if (auto* director = engine::Director::getInstanceIfExists()) director->getScheduler()->unschedule(kRetryKey, this);
    if (m_pAdPlugin) m_pAdPlugin->setListener(this);
}

// The handle is weak: it does not keep the node alive, and it empties by itself when the node
// goes.
void GameController::setTutorialNode(engine::Node* node) { m_tutorialNode = node; }

void GameController::cacheAds() {
    if (!m_pAdPlugin) return;
    for (const char* name : {kBannerAd, kInterstitialAd, kRewardedAd}) m_pAdPlugin->load(name);
}

void GameController::showBanner() {
    if (m_pAdPlugin) m_pAdPlugin->show(kBannerAd);
}

void GameController::hideBanner() {
    if (m_pAdPlugin) m_pAdPlugin->hide(kBannerAd);
}

void GameController::showInterstial() {
    // The checks run inside the deferred function, so a tutorial that starts or a plug-in that is
    // removed after the call still counts.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this] {
        // Two interstitials close together, or one over a tutorial, are what drives players away.
        if (!m_pAdPlugin || m_tutorialNode) return;
        const double now = engine::Director::getInstance()->getTotalTime();
        // A negative time means that none has been shown yet. After one at 100 s, a request at 159
        // s is dropped (59 < 60) and one at 160 s goes through. Dropped requests are not queued.
        if (m_dLastInterstitialAt >= 0.0 && now - m_dLastInterstitialAt < kInterstitialGap) return;
        m_pAdPlugin->show(kInterstitialAd);
    });
}

void GameController::showVideoAd() {
    // A reward reported for an earlier video that never closed must not pay for this one.
    m_bRewardEarned = false;
    if (m_pAdPlugin) m_pAdPlugin->show(kRewardedAd);
}

void GameController::adViewDidReceiveAd(const std::string& name) {
    engine::log("adViewDidReceiveAd %s again", name.c_str());
    // The load may finish after the screen has opened, so the banner is shown from here on these
    // two screens; on others it stays loaded but hidden.
    if (name == kBannerAd && (me_strScreenName == "MenuScreen" || me_strScreenName == "GameScreen")) showBanner();
    if (name == kRewardedAd) {
        // Set before the event, so that a listener asking isVideoAdsAvailable() gets true.
        m_bVideoAvailable = true;
        dispatch("videoAdAvailable");
    }
}

void GameController::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) {
    engine::log("adViewDidFailToReceiveAdWithError %s %s", name.c_str(), message.c_str());
    // One timer for every retry: a new failure pushes it back, and every placement that failed meanwhile is
    // loaded again when it fires (a single placement slot would lose the earlier ones for good).
    if (std::find(m_vAdsToRetry.begin(), m_vAdsToRetry.end(), name) == m_vAdsToRetry.end()) {
        // If the banner fails at 0 s and the interstitial at 4 s, both are loaded again at 10 s. A
        // placement that fails twice meanwhile is listed once.
        m_vAdsToRetry.push_back(name);
    }
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { retryFailedAds(); }, this, 0.0f, 0,
                                                              kAdRetryDelay, false, kRetryKey);
}

void GameController::retryFailedAds() {
    std::vector<std::string> names;
    // The list is emptied before loading, so a failure reported from inside load() joins the next
    // round and does not change the vector being walked.
    names.swap(m_vAdsToRetry);
    for (const std::string& name : names) {
        engine::log("cache %s again", name.c_str());
        if (m_pAdPlugin) m_pAdPlugin->load(name);
    }
}

void GameController::adViewWillPresentScreen(const std::string& name) {
    engine::log("adViewWillPresentScreen %s ", name.c_str());
    // The gap counts from the moment the ad really appears, not from the request, so a request
    // that shows nothing does not block the next one.
    if (name == kInterstitialAd) m_dLastInterstitialAt = engine::Director::getInstance()->getTotalTime();
}

void GameController::adViewWillDismissScreen(const std::string& name) {
    engine::log("adViewWillDismissScreen %s ", name.c_str());
}

void GameController::adViewDidDismissScreen(const std::string& name) {
    engine::log("adViewDidDismissScreen %s ", name.c_str());
    if (name == kInterstitialAd) {
        auto* audio = engine::AudioEngine::getInstance();
        // Music is resumed only when the switch is on and nothing plays already.
        if (isBGMEnabled() && !audio->isBackgroundMusicPlaying()) audio->resumeBackgroundMusic();
    } else if (name == kRewardedAd) {
        // A video is used up once closed; the flag stays false until the next one is received.
        m_bVideoAvailable = false;
        const bool earned = m_bRewardEarned;
        // Cleared before the event goes out, so that a listener starting another video does not
        // find the old reward.
        m_bRewardEarned = false;
        dispatch(earned ? "videoAdSuccess" : "videoAdFailure");
    }
}

void GameController::adViewWillLeaveApplication(const std::string& name) {
    engine::log("adViewWillLeaveApplication %s ", name.c_str());
}

void GameController::reward(const std::string& name, const std::string& /*currency*/, double /*amount*/) {
    engine::log("adreward %s", name.c_str());
    // Only noted here: the success event waits until the video closes, so reward() has to arrive
    // before adViewDidDismissScreen(), or the close counts as a failure.
    if (name == kRewardedAd) m_bRewardEarned = true;
}
