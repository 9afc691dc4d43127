#include "world/LevelLayer.h"

#include "app/CW_LevelScene.h"
#include "app/GameController.h"
#include "app/SceneFlow.h"
#include "app/Globals.h"
#include "popups/PopUpManager.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/storage/Preferences.h"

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
    m_pPopUpManager = PopUpManager::create(this, SCREEN_LEVEL_MAP);
    addChild(m_pPopUpManager, 3);

    auto* stats = StatsManager::getInstance();
    const std::string country = stats->getCurrentCountry();
    const int played = stats->getPlayedLevelCountForCountries(country);
    if (!country.empty() && played >= stats->getTotalLevelCountForCountries(country)) checkforCurrentCountryCompletion();
    checkForGiftUnlock(played);
    // No interstitials on this platform yet: the pending one is consumed all the same.
    me_bShowAds = false;
    return true;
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

void LevelLayer::setEnableButtons(bool enable) { m_bButtonsEnabled = enable; }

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
