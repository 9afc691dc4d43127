#include "popups/MenuLayer.h"

#include "app/CW_LevelScene.h"
#include "app/GameController.h"
#include "app/LogoRibbon.h"
#include "app/MainMenuScene.h"
#include "app/Globals.h"
#include "app/SceneFlow.h"
#include "app/SceneSupport.h"
#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"
#include "goals/DayRule.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "online/FacebookManager.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ButtonFactory.h"
#include "popups/CoinCounter.h"
#include "popups/ComfortSettings.h"
#include "popups/MenuCalendar.h"
#include "popups/PopUpManager.h"
#include "promotion/MenuPromotion.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cstdio>

using engine::Vec2;

namespace {
constexpr float kGap = 20.0f;

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }
InterfaceManager* host() { return InterfaceManagerInstance::getInstance()->getInterfaceManager(); }
void click() { GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3"); }

// A hidden badge named "tag" on `button`, centred where the part's layout wants it.
engine::Sprite* addBadge(engine::MenuItemSprite* button, const char* picture, const Vec2& at, bool visible) {
    if (!button) return nullptr;
    auto* badge = engine::Sprite::create(picture);
    if (!badge) return nullptr;
    badge->setName("tag");
    badge->setVisible(visible);
    badge->setPosition(button->getContentSize().width * at.x, button->getContentSize().height * at.y);
    button->addChild(badge, 3);
    return badge;
}

engine::Label* addDisplayLabel(engine::Node* parent, const std::string& text, float size, const engine::Color4B& colour,
                               const Vec2& at) {
    auto* label = createDisplayFontLabel(text, size);
    if (!label) return nullptr;
    label->setTextColor(colour);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}
} // namespace

MenuLayer* MenuLayer::create() { return createInitialized<MenuLayer>(); }

MenuLayer::~MenuLayer() { removeListeners(); }

void MenuLayer::removeListeners() {
    if (!engine::Director::getInstanceIfExists()) return;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Only this menu's own listeners go: the next screen may already listen to the same events.
    if (m_pCoinListener) dispatcher->removeEventListener(m_pCoinListener);
    for (engine::EventListenerCustom* listener : m_listeners) dispatcher->removeEventListener(listener);
    m_pCoinListener = nullptr;
    m_listeners.clear();
}

bool MenuLayer::init() {
    if (!engine::Layer::init()) return false;
    m_strBuiltLanguage = me_Language;
    auto* game = GameController::getInstance();
    if (prefs()->getBoolForKey("FROM_LAUNCH", false)) game->playBGM("Sound/bgm_gameBg.mp3", true);
    host()->PostFirebaseAnalyticsScreen("MenuScreen");
    if (!me_bDailyRewardAvailable) CheckDailyRewardAvailability();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
        // A tutorial holds the screen until its button is used.
        if (code == engine::KeyCode::Back && m_pPopUpManager && !isTutorialShowing()) m_pPopUpManager->OnKeyButtonPressed();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    m_safeOrigin = safe.origin;
    m_safeSize = safe.size;
    if (auto* background = engine::Sprite::create("Splash-bg.jpg")) {
        coverScreen(background, m_fScale);
        background->setColor(ComfortSettings::getBackdropTint());
        addChild(background, -1);
    }
    std::vector<engine::MenuItemSprite*> items;
    buildTopRow(safe, items);
    buildLogoAndDailyEvent(safe, items);
    buildPlayAndSide(safe, items);
    buildDailyPuzzleButton(safe, items);
    auto* menu = engine::Menu::createWithArray(std::vector<engine::MenuItem*>(items.begin(), items.end()));
    menu->setPosition(Vec2::ZERO);
    addChild(menu, 2);

    m_pPopUpManager = PopUpManager::create(this, SCREEN_MENU);
    if (m_pPopUpManager) addChild(m_pPopUpManager, 3);
    game->showBanner();
    m_pPromotion = MenuPromotion::create([this](float delay, const std::string& name) {
        LoadOtherPopUpWithDelay(delay, name);
    });
    if (m_pPromotion) {
        addChild(m_pPromotion, 2);
        m_pPromotion->start();
    }
    checkforDailyRewardPopUp();
    checkForDailyMissionUpdates();
    checkForAchievementUpdates();
    registerCustomEvents();
    schedule([this](float dt) { OnUpdateFrame(dt); }, "menuPoll");
    game->getLeaderboardData();
    game->getUserLanguageData();
    checkForGameUpdate();
    setEnableButtons(true);
    checkForChallengeAndboardTut();
    if (FacebookManager::getInstance()->isLoggedIn()) {
        if (m_pFbLoginBtn) m_pFbLoginBtn->setVisible(false);
        if (m_pFbInfoBtn) m_pFbInfoBtn->setVisible(false);
        host()->setUserFbId(prefs()->getStringForKey("facebookID", ""));
    }
    return true;
}

void MenuLayer::buildTopRow(const engine::Rect& safe, std::vector<engine::MenuItemSprite*>& items) {
    const float top = safe.getMaxY() - kGap;
    float x = safe.getMinX() + kGap;
    m_pSettingsBtn = getButtonMade("setting-button.png", [this](engine::Ref* s) { settingsBtnCallback(s); });
    m_pAchievementBtn = getButtonMade("achievements-button.png", [this](engine::Ref* s) { achievementBtnCallback(s); });
    for (engine::MenuItemSprite* button : {m_pSettingsBtn, m_pAchievementBtn}) {
        if (!button) continue;
        button->setScale(m_fScale);
        button->setAnchorPoint(Vec2(0.0f, 1.0f));
        button->setPosition(x, top);
        x = button->getBoundingBox().getMaxX() + kGap;
        items.push_back(button);
    }
    m_pAchievementBadge = addBadge(m_pAchievementBtn, "Claim.png", Vec2(0.5f, 0.5f), false);
    if (m_pAchievementBadge) m_pAchievementBadge->setPosition(m_pAchievementBtn->getContentSize().width * 0.8f,
                                                              m_pAchievementBtn->getContentSize().height * 0.8f);
    m_fLogoBottom = top;
    m_pCoinBtn = makeCoinCounter(m_pCoinLabel, [this] {
        if (m_bButtonsEnabled) LoadOtherPopUp(nullptr, "FreeCoins");
    });
    if (!m_pCoinBtn) return;
    m_pCoinBtn->setScale(m_fScale);
    m_pCoinBtn->setAnchorPoint(Vec2(1.0f, 1.0f));
    m_pCoinBtn->setPosition(safe.getMaxX() - kGap, top);
    items.push_back(m_pCoinBtn);
    m_fLogoBottom = m_pCoinBtn->getBoundingBox().getMinY();
}

void MenuLayer::buildLogoAndDailyEvent(const engine::Rect& safe, std::vector<engine::MenuItemSprite*>& items) {
    // A screen taller than the art's 9:16 at this scale shares its spare height out between the rows, so the
    // buttons spread over the screen instead of crowding its upper half.
    const float spare = std::max(0.0f, safe.size.height - 1280.0f * m_fScale);
    float logoBottom = m_fLogoBottom - kGap;
    if (auto* logo = engine::Sprite::create("lexavo_logo.png")) {
        // Below the row of top buttons, so the coin counter never covers it.
        logo->setScale(m_fScale);
        logo->setAnchorPoint(Vec2(0.5f, 1.0f));
        logo->setPosition(safe.getMidX() - 10.0f, m_fLogoBottom - kGap * m_fScale - 0.2f * spare);
        addLogoRibbonText(logo);
        addChild(logo, 1);
        logoBottom = logo->getBoundingBox().getMinY();
        logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.7f, m_fScale + 0.02f), engine::ScaleTo::create(0.7f, m_fScale))));
    }
    logoBottom -= 0.3f * spare;
    m_fDailyBottom = logoBottom;
    m_pDailyEventBtn = getButtonMade("Daily-Event.png", [this](engine::Ref* s) { dailyEventBtnCallback(s); });
    if (!m_pDailyEventBtn) return;
    m_pDailyEventBtn->setScale(m_fScale);
    m_pDailyEventBtn->setAnchorPoint(Vec2(0.0f, 1.0f));
    m_pDailyEventBtn->setPosition(safe.getMinX() + 10.0f, logoBottom);
    items.push_back(m_pDailyEventBtn);
    m_fDailyBottom = m_pDailyEventBtn->getBoundingBox().getMinY();
    addCalendarFace(m_pDailyEventBtn, GameController::getInstance()->currentTime());
    const bool newTask = prefs()->getBoolForKey("NewTask", false);
    m_pDailyBadge = addBadge(m_pDailyEventBtn, "New_Task.png", Vec2(0.5f, 0.12f), newTask);
}

void MenuLayer::buildPlayAndSide(const engine::Rect& safe, std::vector<engine::MenuItemSprite*>& items) {
    m_pPlayBtn = getButtonMade("play-button.png", [this](engine::Ref* s) { playBtnCallback(s); });
    float playBottom = m_fDailyBottom;
    if (m_pPlayBtn) {
        m_pPlayBtn->setScale(m_fScale);
        m_pPlayBtn->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_pPlayBtn->setPosition(safe.getMidX(), m_fDailyBottom);
        playBottom = m_pPlayBtn->getBoundingBox().getMinY();
        items.push_back(m_pPlayBtn);
    }
    m_pRateBtn = getButtonMade("rate_button.png", [this](engine::Ref* s) { rateButtonCallBack(s); });
    m_pShareBtn = getButtonMade("share_button.png", [this](engine::Ref* s) { shareButtonCallBack(s); });
    float y = m_fDailyBottom + 50.0f * m_fScale;
    for (engine::MenuItemSprite* button : {m_pRateBtn, m_pShareBtn}) {
        if (!button) continue;
        button->setScale(m_fScale);
        button->setAnchorPoint(Vec2(1.0f, 0.0f));
        button->setPosition(safe.getMaxX() - kGap, y);
        y = button->getBoundingBox().getMinY() - 10.0f - button->getBoundingBox().size.height;
        items.push_back(button);
    }
    m_pFbLoginBtn = getButtonMade("Fb_Login.png", [this](engine::Ref* s) { FacebookLoginCallback(s); });
    m_pFbInfoBtn = getButtonMade("Fb_info.png", [this](engine::Ref* s) { FacebookLoginCallback(s); });
    if (m_pFbLoginBtn) {
        m_pFbLoginBtn->setScale(m_fScale);
        m_pFbLoginBtn->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_pFbLoginBtn->setPosition(safe.getMidX(), playBottom - 30.0f * m_fScale);
        m_pFbLoginBtn->setVisible(false);
        items.push_back(m_pFbLoginBtn);
    }
    if (m_pFbInfoBtn) {
        m_pFbInfoBtn->setName("Info");
        m_pFbInfoBtn->setScale(m_fScale);
        m_pFbInfoBtn->setAnchorPoint(Vec2(0.0f, 1.0f));
        const float x = m_pFbLoginBtn ? m_pFbLoginBtn->getBoundingBox().getMaxX() + 10.0f : safe.getMidX();
        m_pFbInfoBtn->setPosition(x, playBottom - 30.0f * m_fScale);
        m_pFbInfoBtn->setVisible(false);
        items.push_back(m_pFbInfoBtn);
    }
    m_pLeaderboardBtn = getButtonMade("Leaderboard_button.png", [this](engine::Ref* s) { leaderboardBtnCallback(s); });
    if (m_pLeaderboardBtn) {
        m_pLeaderboardBtn->setScale(m_fScale);
        m_pLeaderboardBtn->setAnchorPoint(Vec2(1.0f, 0.5f));
        m_pLeaderboardBtn->setPosition(safe.getMaxX() - kGap, safe.getMinY() + safe.size.height * 0.22f);
        items.push_back(m_pLeaderboardBtn);
        if (!leaderboardUnlocked()) {
            const engine::Size size = m_pLeaderboardBtn->getContentSize();
            addDisplayLabel(m_pLeaderboardBtn, "?", 60.0f, engine::Color4B::BLACK,
                            Vec2(size.width / 2, size.height / 2));
        }
    }
}

bool MenuLayer::leaderboardUnlocked() const {
    return prefs()->getBoolForKey("leaderboard", false) || StatsManager::getInstance()->getLangPlayedlevelCount() > 9;
}

void MenuLayer::openPopUp(PopUpType type) {
    if (!m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(type)) return;
    setEnableButtons(false);
    m_pPopUpManager->LoadPopUp(type);
}

void MenuLayer::settingsBtnCallback(engine::Ref*) {
    click();
    openPopUp(POPUP_SETTINGS);
}

void MenuLayer::achievementBtnCallback(engine::Ref*) {
    click();
    openPopUp(POPUP_ACHIEVEMENT);
}

void MenuLayer::dailyEventBtnCallback(engine::Ref*) {
    endMenuTutorial("dailyTask");
    click();
    openPopUp(POPUP_DAILY_MISSION);
}

void MenuLayer::rateButtonCallBack(engine::Ref*) { openPopUp(POPUP_RATE); }

void MenuLayer::shareButtonCallBack(engine::Ref*) { host()->ShareGame(); }

void MenuLayer::playBtnCallback(engine::Ref* /*sender*/) {
    if (!m_bButtonsEnabled || m_bLeaving) return;
    m_bLeaving = true;
    auto* game = GameController::getInstance();
    click();
    setEnableButtons(false);
    changeScene(SceneChange::MainMenuToCountryPicker, CW_LevelScene::create());
    game->playSFX("Sound/sfx_screen_move.mp3");
    game->setBoolForKey("GAME_ENTER", true);
}

void MenuLayer::FacebookLoginCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getName() == "Info") return openPopUp(POPUP_FACEBOOK_INFO);
    if (!host()->isNetworkAvailable()) {
        host()->ShowToastMessage(LanguageTranslator::getInstance()->getTranslatorStringWithTag("NoInternet"));
        return;
    }
    if (FacebookManager::getInstance()->isLoggedIn()) return;
    FacebookManager::getInstance()->login();
    // The buttons wait for the answer ("FbLoginSuccess" or "FbLoginFailure").
    if (m_pFbLoginBtn) m_pFbLoginBtn->setEnabled(false);
    if (m_pFbInfoBtn) m_pFbInfoBtn->setEnabled(false);
    host()->getLanguageDataUserIds();
}

void MenuLayer::leaderboardBtnCallback(engine::Ref*) {
    // The "?" says what opens it, and changes nothing.
    if (!leaderboardUnlocked()) {
        click();
        host()->ShowToastMessage(LanguageTranslator::getInstance()->getTranslatorStringWithTag("LeaderboardLocked"));
        return;
    }
    endMenuTutorial("leaderboard");
    if (!host()->isNetworkAvailable()) {
        host()->ShowToastMessage(LanguageTranslator::getInstance()->getTranslatorStringWithTag("NoInternet"));
        return;
    }
    openPopUp(POPUP_LEADERBOARD);
}

void MenuLayer::LoadOtherPopUp(engine::Ref* /*sender*/, const std::string& name) {
    const PopUpType type = PopUpManager::getPopUpTypeForName(SCREEN_MENU, name);
    if (!m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(type)) {
        // A daily reward that cannot open is not waiting any more.
        if (type == POPUP_DAILY_REWARD) m_bDailyRewardScheduled = false;
        return;
    }
    setEnableButtons(false);
    m_pPopUpManager->LoadPopUp(type);
}

void MenuLayer::LoadOtherPopUpWithDelay(float delay, const std::string& name) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, name] { LoadOtherPopUp(nullptr, name); })));
}

void MenuLayer::UpdateMenuData() {
    UpdateCoins();
    updateDailyPuzzleBadge();
    if (!m_pPopUpManager) return;
    switch (m_pPopUpManager->getPopUpType()) {
    case POPUP_LANGUAGE: {
        StatsManager::getInstance()->InitializeLaunchData();
        LanguageTranslator::getInstance()->LoadTranslationFile();
        GameController* game = GameController::getInstance();
        game->updateUserDataToFireBase();
        game->getLeaderboardData();
        game->updateUserDataInGame(me_strUserDataJson);
        break;
    }
    case POPUP_DAILY_MISSION: checkForDailyMissionUpdates(); break;
    case POPUP_DAILY_REWARD: m_bDailyRewardScheduled = false; break;
    case POPUP_ACHIEVEMENT: checkForAchievementUpdates(); break;
    default: break;
    }
    // Once the closing pop-up has finished leaving (0.3 s), or its follow-up has opened.
    scheduleOnce([this](float) { checkForChallengeAndboardTut(); }, 0.5f, "menuTutorialCheck");
}

void MenuLayer::onLanguageChosen() {
    if (me_Language == m_strBuiltLanguage || m_bLeaving) return;
    m_bLeaving = true;
    setEnableButtons(false);
    // Every text of the menu (logo line, calendar, badges, house ads) is drawn again in the new language, at once.
    engine::Director::getInstance()->replaceScene(MainMenuScene::create());
}

void MenuLayer::setEnableButtons(bool enable) {
    m_bButtonsEnabled = enable;
    for (engine::MenuItemSprite* button : {m_pSettingsBtn, m_pAchievementBtn, m_pCoinBtn, m_pDailyEventBtn, m_pPlayBtn,
                                           m_pRateBtn, m_pShareBtn, m_pFbLoginBtn, m_pLeaderboardBtn,
                                           m_pDailyPuzzleBtn})
        if (button) button->setEnabled(enable);
    if (m_pPromotion) m_pPromotion->setEnableButtons(enable);
}

void MenuLayer::CreateUpdateCoinEvent() {
    if (m_pCoinListener) return;
    m_pCoinListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "UpdateCoins", [this](engine::EventCustom*) { UpdateCoins(); });
}

void MenuLayer::UpdateCoins() { showCoinBalance(m_pCoinLabel, true); }
