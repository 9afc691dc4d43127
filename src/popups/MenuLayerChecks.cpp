// The main menu's start-up checks, its once-a-second poll and its sign-in reactions.
#include "popups/MenuLayer.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"
#include "goals/DailyRewardPopUp.h"
#include "goals/DayRule.h"
#include "online/FacebookManager.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/PopUpManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/MenuItemSprite.h"

#include <cstdio>

namespace {
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }
InterfaceManager* host() { return InterfaceManagerInstance::getInstance()->getInterfaceManager(); }
// Swaps the picture before showing the badge, so a hidden badge never appears with its old
// picture; a null badge is left out.
void showBadge(engine::Sprite* badge, const char* picture) {
    if (!badge) return;
    badge->setTexture(picture);
    badge->setVisible(true);
}
} // namespace

// The Facebook listeners capture `this`, so they come off before the layer leaves the scene; one
// that outlived the layer would call into a dead object.
void MenuLayer::onExit() {
    removeListeners();
    engine::Layer::onExit();
}

void MenuLayer::CheckDailyRewardAvailability() {
    // The day rule of the streak lives with the daily reward itself.
    DailyRewardPopUp::checkRewardAvailability(DayRule::now());
}

void MenuLayer::checkforDailyRewardPopUp() {
    // The language choice goes before the daily reward. Lowering FROM_LAUNCH here also gives up
    // the automatic reward pop-up until something raises that flag again.
    if (!prefs()->getBoolForKey("FIRST_LANG", false)) {
        LoadOtherPopUpWithDelay(0.5f, "Language");
        prefs()->setBoolForKey("FROM_LAUNCH", false);
    } else if (me_bDailyRewardAvailable && prefs()->getBoolForKey("FROM_LAUNCH", false)) {
        // Raised at once, not when the pop-up loads: during the half-second delay no pop-up is on
        // show yet, and this flag is what makes checkforLeaderBoardTutorial hold back.
        m_bDailyRewardScheduled = true;
        LoadOtherPopUpWithDelay(0.5f, "DailyReward");
        prefs()->setBoolForKey("FROM_LAUNCH", false);
    }
}

void MenuLayer::checkForDailyMissionUpdates() {
    if (!m_pDailyBadge) return;
    const bool newTask = prefs()->getBoolForKey("NewTask", false);
    if (!newTask) m_pDailyBadge->setVisible(false);
    auto* missions = DailyMissionManager::getInstance();
    // The order decides the picture: everything claimed wins over something to claim. With
    // neither, a set NewTask leaves the badge as it already is, and without NewTask it is hidden.
    if (missions->checkAllDailyMissionsClaimed()) showBadge(m_pDailyBadge, "Task_Completed.png");
    else if (missions->getCountOfDailyMissionsToClaim() >= 1) showBadge(m_pDailyBadge, "Claim.png");
    else if (!newTask) m_pDailyBadge->setVisible(false);
}

void MenuLayer::checkForAchievementUpdates() {
    if (!m_pAchievementBadge) return;
    auto* achievements = AchievementManager::getInstance();
    if (achievements->checkAllAchievementsClaimed()) showBadge(m_pAchievementBadge, "Task_Completed.png");
    else if (achievements->getCountOfAchievementsToClaim() >= 1) showBadge(m_pAchievementBadge, "Claim.png");
    else m_pAchievementBadge->setVisible(false);
}

void MenuLayer::checkForGameUpdate() {
    const std::time_t now = GameController::getInstance()->currentTime();
    const auto elapsed = DayRule::secondsSince(prefs()->getStringForKey("appUpdateTime", ""), now);
    // An unreadable stamp cannot say how long ago the last check was: check now and start a fresh wait.
    if (elapsed && *elapsed < kUpdateCheckSeconds) return;
    // The stamp is written before the host is asked and its answer is not looked at, so the next
    // wait starts from the asking, whatever comes of the check.
    prefs()->setStringForKey("appUpdateTime", DayRule::formatMoment(now));
    host()->checkForGameUpdate();
}

// Each call appends four more listeners to `m_listeners`; a second call while the first set is
// still registered would run the Facebook handlers twice for one event.
void MenuLayer::registerCustomEvents() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    m_listeners.push_back(dispatcher->addCustomEventListener("FbLoginSuccess", [this](engine::EventCustom*) { FbLoginSuccess(); }));
    m_listeners.push_back(dispatcher->addCustomEventListener("FbLoginFailure", [this](engine::EventCustom*) { FbLoginFailure(); }));
    // No Apple sign-in button on this platform: its events are heard and do nothing.
    m_listeners.push_back(dispatcher->addCustomEventListener("AppleLoginSuccess", [](engine::EventCustom*) {}));
    m_listeners.push_back(dispatcher->addCustomEventListener("AppleLoginFailure", [](engine::EventCustom*) {}));
}

void MenuLayer::OnUpdateFrame(float dt) {
    m_fPollTime += dt;
    if (m_fPollTime < 1.0f) return;
    // Starts again from zero and drops the overshoot: frames of 0.7 and 0.5 seconds reach 1.2,
    // poll once, and the extra 0.2 is lost. One very long frame also polls once.
    m_fPollTime = 0.0f;
    if (prefs()->getBoolForKey("UserPredict", false)) userRewardsBasedPrediction();
    if (prefs()->getBoolForKey(kNotificationOpenedKey, false)) openNotificationAction();
}

void MenuLayer::userRewardsBasedPrediction() {
    // Lowered before the type is read, so the request is used up whatever the type is and the next
    // poll does not queue the gift again; only type 1 opens a pop-up.
    prefs()->setBoolForKey("UserPredict", false);
    if (prefs()->getIntegerForKey("predictType", 0) == 1) LoadOtherPopUpWithDelay(0.5f, "userGift");
}

void MenuLayer::openNotificationAction() {
    const int action = prefs()->getIntegerForKey("openNotification", 0);
    // Actions 0 (also the default when none is stored) and 1 end here by lowering the flag. With
    // another value it stays up, and the next poll calls this method again.
    if (action == 0 || action == 1) prefs()->setBoolForKey(kNotificationOpenedKey, false);
}

void MenuLayer::FbLoginSuccess() {
    auto* signIn = FacebookManager::getInstance();
    engine::logDebug("Name-->%s", signIn->getUserName().c_str());
    engine::logDebug("FbId-->%s", signIn->getUserId().c_str());
    if (m_pFbLoginBtn) m_pFbLoginBtn->setVisible(false);
    if (m_pFbInfoBtn) m_pFbInfoBtn->setVisible(false);
    // The id, the first-connection reward (once per account) and the cloud progress.
    signIn->onSignedIn([this] { UpdateCoins(); });
}

void MenuLayer::FbLoginFailure() {
    // Failure only makes the buttons usable again so the player can retry; success hides them
    // instead.
    if (m_pFbLoginBtn) m_pFbLoginBtn->setEnabled(true);
    if (m_pFbInfoBtn) m_pFbInfoBtn->setEnabled(true);
}
