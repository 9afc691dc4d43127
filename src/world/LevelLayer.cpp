#include "world/LevelLayer.h"

#include "app/CW_LevelScene.h"
#include "app/GameController.h"
#include "app/SceneFlow.h"
#include "popups/PopUpManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"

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
    return true;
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
