// The main menu's two one-time tutorials: the daily tasks once a player has some levels behind them, and the
// leaderboard once it opens to a player who has not signed in.
#include "popups/MenuLayer.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "online/FacebookManager.h"
#include "popups/MenuCalendar.h"
#include "popups/PopUpManager.h"
#include "popups/TutorialManager.h"
#include "world/StatsManager.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <ctime>

namespace {
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }
bool signedIn() { return FacebookManager::getInstance()->isLoggedIn(); }

// A picture standing where `button` stands, drawn above the dimming while the real button takes the touch.
engine::Sprite* copyOf(engine::MenuItemSprite* button, const char* picture, engine::Node* into) {
    engine::Sprite* copy = engine::Sprite::create(picture);
    if (!copy) return nullptr;
    const engine::Rect box = button->getBoundingBox();
    copy->setScale(button->getScale());
    copy->setPosition(into->convertToNodeSpace(button->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()})));
    into->addChild(copy, 4);
    return copy;
}

} // namespace

void MenuLayer::createTutorialManager() {
    if (m_pTutorialManager) return;
    m_pTutorialManager = TutorialManager::create();
    if (m_pTutorialManager) addChild(m_pTutorialManager, 4);
}

bool MenuLayer::isTutorialShowing() const { return m_pTutorialManager && m_pTutorialManager->isShowing(); }

void MenuLayer::checkForChallengeAndboardTut() {
    if (signedIn()) prefs()->setBoolForKey("leaderboard", true);
    const int played = StatsManager::getInstance()->getLangPlayedlevelCount();
    if (!prefs()->getBoolForKey("dailyTask", false) && played > 6) checkforLeaderBoardTutorial(1);
    if (prefs()->getBoolForKey("leaderboard", false)) return checkforLeaderBoardTutorial(3);
    if (played < 10 || isTutorialShowing()) return;
    scheduleOnce([this](float) { checkforLeaderBoardTutorial(2); }, 0.5f, "leaderboardTutorial");
}

void MenuLayer::checkforLeaderBoardTutorial(int kind) {
    // The daily reward comes first; a pop-up on show, or a tutorial already up, keeps the screen as it is.
    if (m_bDailyRewardScheduled || isTutorialShowing()) return;
    if (m_pPopUpManager && m_pPopUpManager->getPopUpType() != POPUP_NONE) return;
    createTutorialManager();
    if (!m_pTutorialManager) return;
    if (kind == 1 && !prefs()->getBoolForKey("dailyTask", false) && m_pDailyEventBtn) {
        m_pTutorialManager->createTempTutNode();
        engine::Node* into = m_pTutorialManager->getTutorialNode();
        if (engine::Sprite* copy = copyOf(m_pDailyEventBtn, "Daily-Event.png", into))
            addCalendarFace(copy, GameController::getInstance()->currentTime());
        const engine::Rect box = m_pDailyEventBtn->getBoundingBox();
        m_pTutorialManager->showTutorialForDailyTaskButton({box.getMidX(), box.getMinY()});
    } else if (kind == 2 && !prefs()->getBoolForKey("leaderboard", false) && !signedIn() && m_pLeaderboardBtn) {
        m_pTutorialManager->createTempTutNode();
        copyOf(m_pLeaderboardBtn, "Leaderboard_button.png", m_pTutorialManager->getTutorialNode());
        const engine::Rect box = m_pLeaderboardBtn->getBoundingBox();
        m_pTutorialManager->showTutorialForLeaderboard({box.getMidX(), box.getMaxY()});
    }
}

void MenuLayer::endMenuTutorial(const char* doneKey) {
    prefs()->setBoolForKey(doneKey, true);
    if (m_pTutorialManager) m_pTutorialManager->removeTuorial();
}
