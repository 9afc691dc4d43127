#include "world/LevelLayer.h"

#include "app/CW_LevelScene.h"
#include "app/GameController.h"
#include "app/Globals.h"
#include "app/SceneFlow.h"
#include "app/SceneSupport.h"
#include "gameplay/GoalReports.h"
#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ButtonFactory.h"
#include "popups/CoinCounter.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpManager.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {
constexpr float kGap = 20.0f;

// A button made of `image` with `icon` centred on it.
engine::MenuItemSprite* makeIconButton(const char* image, const char* icon,
                                       const std::function<void(engine::Ref*)>& callback) {
    auto* button = getButtonMade(image, callback);
    if (!button) return nullptr;
    if (auto* picture = engine::Sprite::create(icon)) {
        picture->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(picture, 1);
    }
    return button;
}
} // namespace

LevelLayer* LevelLayer::create() {
    auto* layer = new LevelLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LevelLayer::~LevelLayer() {
    // Only this map's own listener goes: the next screen may already listen to the same event.
    if (m_pCoinListener && engine::Director::getInstanceIfExists())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pCoinListener);
}

bool LevelLayer::init() {
    if (!Layer::init()) return false;
    m_strBuiltLanguage = me_Language;
    auto* game = GameController::getInstance();
    if (game->isBGMEnabled()) game->playBGM("Sound/bgm_gameBg.mp3", true);
    InterfaceManagerInstance::getInstance()->getInterfaceManager()->PostFirebaseAnalyticsScreen("LevelScreen");
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
        if (code != engine::KeyCode::Back) return;
        if (m_pPopUpManager) m_pPopUpManager->OnKeyButtonPressed();
        GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    if (auto* background = engine::Sprite::create("ingame-bg.jpg")) {
        coverScreen(background, m_fScale);
        background->setColor(ComfortSettings::getBackdropTint());
        addChild(background, -1);
    }
    addTopBar();
    m_strCountry = StatsManager::getInstance()->getCurrentCountry();
    ParseLevelMapData();
    addScrollView();
    if (m_strCountry == "India") createLevelMapScroll();
    else createLevelMapForDiffCountries();

    m_pPopUpManager = PopUpManager::create(this, SCREEN_LEVEL_MAP);
    addChild(m_pPopUpManager, 3);
    GameController::getInstance()->hideBanner();
    checkForAchievementUpdates();
    checkForRatePopUp();
    if (me_bShowAds) {
        me_bShowAds = false;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.7f),
                                           engine::CallFunc::create([this] { showAdOfLevelComplete(); })));
    }
    return true;
}

void LevelLayer::addTopBar() {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    const float top = safe.getMaxY() - kGap;
    std::vector<engine::MenuItemSprite*> items;
    m_pBackBtn = makeIconButton("more-games-button.png", "back.png", [this](engine::Ref* s) { backBtnCallback(s); });
    float x = safe.getMinX() + kGap;
    if (m_pBackBtn) {
        m_pBackBtn->setScale(m_fScale);
        m_pBackBtn->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        m_pBackBtn->setPosition(x, top);
        x = m_pBackBtn->getBoundingBox().getMaxX() + kGap;
        items.push_back(m_pBackBtn);
    }
    m_pAchievementBtn = getButtonMade("achievements-button.png", [this](engine::Ref* s) { achievementBtnCallback(s); });
    m_pSettingsBtn = getButtonMade("setting-button.png", [this](engine::Ref* s) { settingsBtnCallback(s); });
    for (engine::MenuItemSprite* button : {m_pAchievementBtn, m_pSettingsBtn}) {
        if (!button) continue;
        button->setScale(m_fScale);
        button->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        button->setPosition(x, top);
        x = button->getBoundingBox().getMaxX() + kGap;
        items.push_back(button);
    }
    if (m_pAchievementBtn) {
        m_pAchievementBadge = engine::Sprite::create("Claim.png");
        if (m_pAchievementBadge) {
            m_pAchievementBadge->setScale(0.9f);
            m_pAchievementBadge->setName("tag");
            m_pAchievementBadge->setVisible(false);
            const engine::Size size = m_pAchievementBtn->getContentSize();
            m_pAchievementBadge->setPosition(size.width * 0.8f, size.height * 0.8f);
            m_pAchievementBtn->addChild(m_pAchievementBadge, 2);
        }
    }
    addCoinCounter(this, items);
    m_fTopBarBottom = top;
    for (engine::MenuItemSprite* item : items)
        m_fTopBarBottom = std::min(m_fTopBarBottom, item->getBoundingBox().getMinY());
    auto* menu = engine::Menu::createWithArray(std::vector<engine::MenuItem*>(items.begin(), items.end()));
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 2);
}

void LevelLayer::addCoinCounter(engine::Node* /*menuParent*/, std::vector<engine::MenuItemSprite*>& items) {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    m_pCoinBtn = makeCoinCounter(m_pCoinLabel, [this] {
        if (m_bButtonsEnabled) LoadOtherPopUp(nullptr, "FreeCoins");
    });
    if (!m_pCoinBtn) return;
    m_pCoinBtn->setScale(m_fScale);
    m_pCoinBtn->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    m_pCoinBtn->setPosition(safe.getMaxX() - kGap, safe.getMaxY() - kGap);
    items.push_back(m_pCoinBtn);
}

void LevelLayer::addScrollView() {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    m_pageSize = safe.size;
    m_pScrollView = engine::ScrollView::create();
    m_pScrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    m_pScrollView->setScrollBarEnabled(false);
    m_pScrollView->setSwallowTouches(false);
    // The map takes the room under the top bar, so no button ever covers a place, its name or a banner.
    const float top = m_fTopBarBottom > safe.getMinY() ? m_fTopBarBottom - kGap / 2 : safe.getMaxY();
    // As wide as the screen: beside the safe area's pages the map's own ground scrolls with them.
    const engine::Rect screen = visibleRect();
    m_fPageInset = safe.getMinX() - screen.getMinX();
    m_pScrollView->setContentSize(engine::Size(screen.size.width, top - safe.getMinY()));
    m_pScrollView->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_pScrollView->setPosition(screen.getMidX(), safe.getMinY());
    addChild(m_pScrollView, 0);
}

void LevelLayer::ParseLevelMapData() {
    m_lists = LevelMapLists::load(m_strCountry);
    m_iStateCount = static_cast<int>(m_lists.places.size());
}

void LevelLayer::scrollTo(float percent) {
    if (m_pScrollView) m_pScrollView->jumpToPercentVertical(std::clamp(percent, 0.0f, 100.0f));
}

void LevelLayer::levelBtnCallBack(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button || !m_bButtonsEnabled || !m_pScrollView || !m_pScrollView->isTouchEnabled()) return;
    setEnableButtons(false);
    // Stores "CurrLevel", the state and the three locations, then moves to the game screen.
    openLevel(button->getTag());
}

void LevelLayer::UpdateMenuData() {
    if (m_pPopUpManager && m_pPopUpManager->getPopUpType() == POPUP_ACHIEVEMENT) checkForAchievementUpdates();
}

void LevelLayer::onLanguageChosen() {
    if (me_Language == m_strBuiltLanguage) return;
    m_strBuiltLanguage = me_Language;
    setEnableButtons(false);
    // This map belongs to the old language's journey; the new one starts from its own countries.
    LanguageTranslator::getInstance()->LoadTranslationFile();
    changeScene(SceneChange::LevelMapToCountryPicker, CW_LevelScene::create());
}

void LevelLayer::setEnableButtons(bool enable) {
    m_bButtonsEnabled = enable;
    for (engine::MenuItemSprite* button : {m_pBackBtn, m_pAchievementBtn, m_pSettingsBtn, m_pCoinBtn})
        if (button) button->setEnabled(enable);
    if (m_pScrollView) m_pScrollView->setTouchEnabled(enable);
}

void LevelLayer::CreateUpdateCoinEvent() {
    if (m_pCoinListener) return;
    m_pCoinListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "UpdateCoins", [this](engine::EventCustom*) { UpdateCoins(); });
}

void LevelLayer::UpdateCoins() { showCoinBalance(m_pCoinLabel, true); }

void LevelLayer::LoadOtherPopUpWithDelay(float delay, const std::string& name) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, name] { LoadOtherPopUp(nullptr, name); })));
}

void LevelLayer::LoadOtherPopUp(engine::Ref* /*sender*/, const std::string& name) {
    const PopUpType type = PopUpManager::getPopUpTypeForName(SCREEN_LEVEL_MAP, name);
    if (!m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(type)) return;
    setEnableButtons(false);
    m_pPopUpManager->LoadPopUp(type);
}

void LevelLayer::backBtnCallback(engine::Ref* /*sender*/) {
    auto* game = GameController::getInstance();
    game->updateUserDataToFireBase();
    game->getLeaderboardData();
    game->playSFX("Sound/sfx_button_click.mp3");
    game->playSFX("Sound/sfx_screen_move.mp3");
    AchievementManager::getInstance()->SaveAchievements();
    DailyMissionManager::getInstance()->SaveMissions();
    setEnableButtons(false);
    engine::Director::getInstance()->purgeCachedData();
    changeScene(SceneChange::LevelMapToCountryPicker, CW_LevelScene::create());
}

namespace {
// Opens `type` over the map when its class exists, with the buttons off until it closes.
void openOver(LevelLayer* layer, PopUpManager* manager, PopUpType type) {
    if (!manager || !manager->canLoadPopUp(type)) return;
    manager->LoadPopUp(type);
    layer->setEnableButtons(false);
}
} // namespace

void LevelLayer::settingsBtnCallback(engine::Ref* /*sender*/) {
    if (!m_bButtonsEnabled) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    openOver(this, m_pPopUpManager, POPUP_SETTINGS);
}

void LevelLayer::achievementBtnCallback(engine::Ref* /*sender*/) {
    if (!m_bButtonsEnabled) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    openOver(this, m_pPopUpManager, POPUP_ACHIEVEMENT);
}

void LevelLayer::checkForAchievementUpdates() {
    if (!m_pAchievementBadge) return;
    auto* achievements = AchievementManager::getInstance();
    if (achievements->checkAllAchievementsClaimed()) {
        m_pAchievementBadge->setTexture("Task_Completed.png");
        m_pAchievementBadge->setVisible(true);
    } else if (achievements->getCountOfAchievementsToClaim() >= 1) {
        m_pAchievementBadge->setTexture("Claim.png");
        m_pAchievementBadge->setVisible(true);
    } else {
        m_pAchievementBadge->setVisible(false);
    }
}

void LevelLayer::checkForRatePopUp() {
    auto* game = GameController::getInstance();
    if (game->getIntegerForKey("rateCounter", 0) % 2 != 0) return;
    if (game->getIntegerForKey("levelRate", 0) != 1) return;
    if (game->getBoolForKey("rate", false) || game->getBoolForKey("showrate", false)) return;
    game->setBoolForKey("showrate", true);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                       engine::CallFunc::create([this] { showRatePopUp(); })));
}

void LevelLayer::showRatePopUp() { openOver(this, m_pPopUpManager, POPUP_RATE); }

void LevelLayer::showAdOfLevelComplete() { GameController::getInstance()->showInterstial(); }
