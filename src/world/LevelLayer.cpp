#include "world/LevelLayer.h"

#include "app/CW_LevelScene.h"
#include "app/GameController.h"
#include "app/SceneFlow.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUpManager.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

LevelLayer* LevelLayer::create() {
    auto* layer = new LevelLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool LevelLayer::init() {
    if (!Layer::init()) return false;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
        if (code != engine::KeyCode::Back) return;
        if (m_pPopUpManager) m_pPopUpManager->OnKeyButtonPressed();
        GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    addBackground();
    m_pPopUpManager = PopUpManager::create(this, SCREEN_LEVEL_MAP);
    addChild(m_pPopUpManager, 3);

    auto* stats = StatsManager::getInstance();
    const std::string country = stats->getCurrentCountry();
    const int played = stats->getPlayedLevelCountForCountries(country);
    if (!country.empty() && played >= stats->getTotalLevelCountForCountries(country)) checkforCurrentCountryCompletion();
    checkForGiftUnlock(played);
    GameController::getInstance()->hideBanner();
    if (me_bShowAds) {
        me_bShowAds = false;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::CallFunc::create([] {
            GameController::getInstance()->showInterstial();
        })));
    }
    // After the bookkeeping, which may have unlocked the country the next level belongs to.
    addNextLevelButton();
    return true;
}

void LevelLayer::addBackground() {
    auto* background = engine::Sprite::create("ingame-bg.jpg");
    if (!background) return;
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    background->setScale(m_fScale);
    background->setPosition(safe.getMidX(), safe.getMidY());
    addChild(background, -1);
}

namespace {
// The map's label look: white with a warm outline, centred on `at`.
void addMapLabel(engine::Node* parent, engine::Label* label, const engine::Vec2& at) {
    if (!label) return;
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(engine::Color4B(230, 126, 39, 255), 3);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(at);
    parent->addChild(label, 2);
}
} // namespace

void LevelLayer::addNextLevelButton() {
    // Picked now, so the button shows the level a press opens (it may move on to the next unlocked country).
    const int level = prepareNextLevel();
    if (level <= 0) return;
    m_pNextLevelBtn = getButtonMade("level-on.png", [this](engine::Ref* sender) { nextLevelBtnCallback(sender); });
    if (!m_pNextLevelBtn) return;
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    const engine::Vec2 centre(safe.getMidX(), safe.getMidY());
    const float scale = 1.5f * m_fScale;
    m_pNextLevelBtn->setScale(scale);
    m_pNextLevelBtn->setPosition(centre);
    if (auto* glow = engine::Sprite::create("level_tip_02.png")) {
        glow->setScale(scale);
        glow->setPosition(centre);
        addChild(glow, 1);
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.6f, 1.3f * scale), engine::ScaleTo::create(0.6f, 0.8f * scale))));
    }
    auto* menu = engine::Menu::create(m_pNextLevelBtn);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 2);
    const float half = m_pNextLevelBtn->getBoundingBox().size.height / 2;
    addMapLabel(this, createLangTextLabel(describeLevelOpening(level).currentLocation, 45.0f * m_fScale, true, false),
                centre + engine::Vec2(0.0f, half + 50.0f * m_fScale));
    addMapLabel(this, createDisplayFontLabel(std::to_string(level), 60.0f * m_fScale),
                centre - engine::Vec2(0.0f, half + 50.0f * m_fScale));
}

void LevelLayer::nextLevelBtnCallback(engine::Ref* /*sender*/) {
    if (!m_bButtonsEnabled) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    setEnableButtons(false);
    openNextLevel();
}

void LevelLayer::checkforCurrentCountryCompletion() {
    auto* stats = StatsManager::getInstance();
    const std::string country = stats->getCurrentCountry();
    const int total = stats->getTotalLevelCountForCountries(country);
    // A country without levels (a place map that lists none) is never "completed".
    if (total <= 0 || stats->getPlayedLevelCountForCountries(country) < total) return;
    if (stats->checkIsCountryPlayed(country)) return;
    auto* prefs = engine::Preferences::getInstance();
    const std::string key = "countriesUnlockedCount_" + me_Language;
    prefs->setIntegerForKey(key, prefs->getIntegerForKey(key) + 1);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8f),
                                       engine::CallFunc::create([this] { LoadNextWorldUnlockedPopUp(); })));
    stats->updateIsCountryPlayed(country);
}

void LevelLayer::checkForGiftUnlock(int played) {
    if (played <= 0 || played % 5 != 0) return;
    StatsManager::getInstance()->updateUnlockedGiftsCountInLangForCountries(StatsManager::getInstance()->getCurrentCountry(),
                                                                          played / 5);
}

void LevelLayer::LoadNextWorldUnlockedPopUp() {
    auto* stats = StatsManager::getInstance();
    const bool all = stats->checkAllCountriesPlayed();
    if (!all && static_cast<int>(stats->getCountryList().size()) < stats->getLangUnlockedCountryCount()) return;
    if (!m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(POPUP_WORLD_UNLOCK)) return;
    if (!all) GameController::getInstance()->playSFX("Sound/sfx_country_unlock.mp3");
    m_pPopUpManager->LoadPopUp(POPUP_WORLD_UNLOCK);
    setEnableButtons(false);
}

void LevelLayer::UpdateMenuData() {}

void LevelLayer::setEnableButtons(bool enable) {
    m_bButtonsEnabled = enable;
    if (m_pNextLevelBtn) m_pNextLevelBtn->setEnabled(enable);
}

void LevelLayer::CreateUpdateCoinEvent() {}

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
    game->playSFX("Sound/sfx_button_click.mp3");
    game->playSFX("Sound/sfx_screen_move.mp3");
    engine::Director::getInstance()->purgeCachedData();
    changeScene(SceneChange::LevelMapToCountryPicker, CW_LevelScene::create());
}
