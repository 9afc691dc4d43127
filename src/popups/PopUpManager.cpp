#include "popups/PopUpManager.h"

#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "app/SceneSupport.h"
#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/PopUp.h"
#include "popups/PopUpHost.h"
#include "popups/PopUpRegistry.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

#include <algorithm>
#include <cstdio>

namespace {

InterfaceManager* bridge() { return InterfaceManagerInstance::getInstance()->getInterfaceManager(); }

// The achievement and mission files are written before the app or the game screen is left.
void saveGoalFiles() {
    AchievementManager::getInstance()->OnApplicationQuit();
    DailyMissionManager::getInstance()->OnApplicationQuit();
}

} // namespace

PopUpManager::PopUpManager(engine::Layer* host, eScreenType type)
    : m_pHost(dynamic_cast<PopUpHost*>(host)), m_eScreenType(type) {
    Node::init();
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    m_safeSize = safe.size;
    m_safeOrigin = safe.origin;
}

PopUpManager::~PopUpManager() {
    if (m_pCurrentPopUp) removeChild(m_pCurrentPopUp, true);
}

PopUpManager* PopUpManager::create(engine::Layer* host, eScreenType type) {
    auto* manager = new PopUpManager(host, type);
    manager->autorelease();
    return manager;
}

void PopUpManager::registerPopUpKind(PopUpType type, Factory factory) {
    PopUpRegistry::instance().set(type, std::move(factory));
}

void PopUpManager::unregisterPopUpKind(PopUpType type) { PopUpRegistry::instance().set(type, nullptr); }

bool PopUpManager::isPopUpAvailable(PopUpType type) { return PopUpRegistry::instance().has(type); }

bool PopUpManager::canLoadPopUp(PopUpType type) const { return !m_bLoadingGuard && isPopUpAvailable(type); }

PopUpType PopUpManager::getPopUpTypeForName(eScreenType screen, const std::string& name) {
    struct Row {
        const char* name;
        PopUpType type;
        bool menu, levelMap, game;
    };
    // In the main menu's order of comparison.
    static const Row rows[] = {
        {"DailyReward", POPUP_DAILY_REWARD, true, true, false},
        {"Language", POPUP_LANGUAGE, true, true, true},
        {"Rate", POPUP_RATE, true, false, false},
        {"FreeCoins", POPUP_FREE_COINS, true, true, true},
        {"PromotionPopUp", POPUP_GAME_PROMOTION, true, false, false},
        {"Leaderboard", POPUP_LEADERBOARD, true, false, false},
        {"userGift", POPUP_GIFT_CLAIM, true, false, false},
        {"MeaningCard", POPUP_MEANING_CARD, false, false, true},
    };
    for (const auto& row : rows) {
        const bool known = screen == SCREEN_MENU ? row.menu : screen == SCREEN_LEVEL_MAP ? row.levelMap : row.game;
        if (known && name == row.name) return row.type;
    }
    return POPUP_NONE;
}

void PopUpManager::LoadPopUp(PopUpType type) {
    // A kind without a class changes nothing at all, so its caller's screen is never left without a pop-up.
    if (m_bLoadingGuard || !isPopUpAvailable(type)) return;
    m_bLoadingGuard = true;
    CheckWithUpdateCoinEvent();
    m_eCurrentType = type;
    AddAlphaBg();
    m_pCurrentPopUp = PopUpRegistry::instance().make(type, [this] { popUpCallback(); });
    if (!m_pCurrentPopUp) {
        RemoveAlphaBg();
        m_eCurrentType = POPUP_NONE;
        m_bLoadingGuard = false;
        return;
    }
    m_pCurrentPopUp->setScale(popUpScale(m_safeSize));
    m_pCurrentPopUp->setPosition(m_safeOrigin + engine::Vec2(m_safeSize.width, m_safeSize.height) * 0.5f);
    m_pCurrentPopUp->autorelease();
    addChild(m_pCurrentPopUp, 3);
    if (m_pAlphaBg) m_pAlphaBg->runAction(engine::FadeTo::create(0.2f, static_cast<uint8_t>(m_fBgOpacity)));
    PopUpTransitionAnimation(TRANSITION_OPEN);
}

float PopUpManager::popUpScale(const engine::Size& safeArea) {
    // The pop-up panel's width; it keeps a margin of 3 % of the screen on either side.
    constexpr float kPanelWidth = 720.0f;
    return std::min(m_fScale, 0.94f * safeArea.width / kPanelWidth);
}

void PopUpManager::AddAlphaBg() {
    RemoveAlphaBg();
    auto* bg = engine::Sprite::create("pixel.png");
    if (!bg) return;
    // The whole screen dims, the edges beside the safe area too.
    stretchOverScreen(bg);
    bg->setColor(engine::Color3B(47, 52, 56));
    bg->setOpacity(0);
    addChild(bg, 2);
    m_pAlphaBg = bg;
}

void PopUpManager::RemoveAlphaBg() {
    if (!m_pAlphaBg) return;
    removeChild(m_pAlphaBg, true);
    m_pAlphaBg = nullptr;
}

void PopUpManager::PopUpTransitionAnimation(PopUpTransitionType transition) {
    if (!m_pCurrentPopUp) return;
    const float scale = m_pCurrentPopUp->getScale();
    if (transition == TRANSITION_OPEN) {
        GameController::getInstance()->playSFX("Sound/sfx_screen_move.mp3");
        m_pCurrentPopUp->runAction(engine::Sequence::create(engine::ScaleTo::create(0.0f, 0.1f),
                                                            engine::ScaleTo::create(0.2f, scale + 0.1f),
                                                            engine::ScaleTo::create(0.1f, scale)));
        return;
    }
    if (m_pAlphaBg)
        m_pAlphaBg->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeOut::create(0.2f),
                                                       engine::CallFunc::create([this] { RemoveAlphaBg(); })));
    m_pCurrentPopUp->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, scale + 0.1f),
                                                        engine::ScaleTo::create(0.2f, 0.0f),
                                                        engine::CallFunc::create([this] { UnLoadPopUp(); })));
}

void PopUpManager::UnLoadPopUp() {
    if (!m_pCurrentPopUp) return;
    m_bLoadingGuard = false;
    m_pCurrentPopUp->stopAllActions();
    removeChild(m_pCurrentPopUp, true);
    m_eCurrentType = POPUP_NONE;
    m_pCurrentPopUp = nullptr;
}

void PopUpManager::LoadOtherPopUp(const std::string& name) {
    if (!m_pHost) return;
    // Only a name that will open something may disable the HUD; otherwise the screen would stay locked.
    if (m_eScreenType == SCREEN_GAME) {
        if (!isPopUpAvailable(getPopUpTypeForName(SCREEN_GAME, name))) return;
        m_pHost->setEnableButtons(false);
    }
    m_pHost->LoadOtherPopUpWithDelay(0.4f, name);
}

void PopUpManager::CheckWithUpdateCoinEvent() {
    if (m_pHost) m_pHost->CreateUpdateCoinEvent();
}

void PopUpManager::OnKeyButtonPressed() {
    if (!m_pHost) return;
    switch (m_eScreenType) {
    case SCREEN_GAME:
        if (GameStateManager::getInstance()->getGameState() == GAME_STATE_PLAYING) m_pHost->backBtnCallback(nullptr);
        break;
    case SCREEN_LEVEL_MAP:
        if (m_eCurrentType == POPUP_NONE) m_pHost->backBtnCallback(nullptr);
        break;
    case SCREEN_MENU:
        if (m_eCurrentType == POPUP_NONE && canLoadPopUp(POPUP_EXIT)) {
            m_pHost->setEnableButtons(false);
            LoadPopUp(POPUP_EXIT);
        }
        break;
    }
}

bool PopUpManager::closePopUpByKey() {
    if (!m_pCurrentPopUp) return false;
    m_pCurrentPopUp->closeByKey();
    return true;
}

PopUpManager* PopUpManager::findShowing(engine::Node* root) {
    if (!root) return nullptr;
    auto* manager = dynamic_cast<PopUpManager*>(root);
    if (manager && manager->getPopUp()) return manager;
    for (engine::Node* child : root->getChildren())
        if (PopUpManager* found = findShowing(child)) return found;
    return nullptr;
}

void PopUpManager::closeThenOpenLater(const std::string& name) {
    // A follow-up that cannot open closes like "close", so the screen does not stay disabled.
    if (!isPopUpAvailable(getPopUpTypeForName(m_eScreenType, name))) {
        m_pHost->UpdateMenuData();
        m_pHost->setEnableButtons(true);
        PopUpTransitionAnimation(TRANSITION_CLOSE);
        if (m_eScreenType == SCREEN_GAME) GameStateManager::getInstance()->SetGameState(GAME_STATE_PLAYING);
        return;
    }
    PopUpTransitionAnimation(TRANSITION_CLOSE);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                       engine::CallFunc::create([this, name] { LoadOtherPopUp(name); })));
}

void PopUpManager::popUpCallback() {
    if (!m_pCurrentPopUp || !m_pHost) return;
    const std::string result = m_pCurrentPopUp->getResultName();
    const bool menu = m_eScreenType == SCREEN_MENU;
    const bool levelMap = m_eScreenType == SCREEN_LEVEL_MAP;
    const bool game = m_eScreenType == SCREEN_GAME;
    auto* state = GameStateManager::getInstance();

    if (result == "close") {
        m_pHost->UpdateMenuData();
        m_pHost->setEnableButtons(true);
        PopUpTransitionAnimation(TRANSITION_CLOSE);
        if (game) state->SetGameState(GAME_STATE_PLAYING);
    } else if (result == "Lang_confirm") {
        PopUpTransitionAnimation(TRANSITION_CLOSE);
        if (menu) m_pHost->UpdateMenuData();
        // The game screen's buttons were disabled for the language pop-up too; play resumes with them.
        m_pHost->setEnableButtons(true);
        if (game) state->SetGameState(GAME_STATE_PLAYING);
        m_pHost->onLanguageChosen();
    } else if (result == "Language") {
        engine::logDebug("Language");
        closeThenOpenLater("Language");
    } else if (result == "HowtoPlay") {
        engine::logDebug("HowtoPlay");
    } else if (result == "Feedback") {
        engine::logDebug("Feedback");
        bridge()->gameFeedBack();
    } else if (result == "Rate") {
        engine::logDebug("Rate");
        if (menu) {
            closeThenOpenLater("Rate");
        } else if (levelMap) {
            bridge()->OpenInStore();
            GameController::getInstance()->setBoolForKey("rate", true);
            m_pHost->setEnableButtons(true);
            PopUpTransitionAnimation(TRANSITION_CLOSE);
        }
    } else if (result == "Share") {
        engine::logDebug("Share");
        bridge()->ShareGame();
    } else if (result == "Yes") {
        engine::logDebug("Yes");
        if (menu || game) saveGoalFiles();
        if (menu) engine::Director::getInstance()->end();
        if (game) m_pHost->UnloadPopUpAndExitGame(0.5f, true);
    } else if (result == "No") {
        if (levelMap) m_pHost->setEnableButtons(true);
        PopUpTransitionAnimation(TRANSITION_CLOSE);
        if (menu) m_pHost->setEnableButtons(true);
        if (game)
            runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                               engine::CallFunc::create([this] { m_pHost->onNoFromExitPopUp(); })));
    } else if (result == "Check_Out") {
        engine::logDebug("Check_Out");
        PopUpTransitionAnimation(TRANSITION_CLOSE);
        if (levelMap) m_pHost->backBtnCallback(nullptr);
    } else if (result == "MeaningCard") {
        closeThenOpenLater("MeaningCard");
    } else if (result == "DailyPlay") {
        // The pop-up has opened the puzzle's screen; the menu's buttons stay off while it leaves.
        PopUpTransitionAnimation(TRANSITION_CLOSE);
    } else if (result == "levelcomplete_close") {
        engine::logDebug("levelcomplete_close");
        PopUpTransitionAnimation(TRANSITION_CLOSE);
        if (game) m_pHost->onLevelComplete();
    }
    std::fflush(stdout);
}
