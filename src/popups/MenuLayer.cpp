#include "popups/MenuLayer.h"

#include "app/SceneSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "popups/PopUpManager.h"

MenuLayer* MenuLayer::create() { return createInitialized<MenuLayer>(); }

bool MenuLayer::init() {
    if (!engine::Layer::init()) return false;
    m_pPopUpManager = PopUpManager::create(this, SCREEN_MENU);
    if (m_pPopUpManager) addChild(m_pPopUpManager, 3);
    return true;
}

void MenuLayer::LoadOtherPopUp(const std::string& name) {
    const PopUpType type = PopUpManager::getPopUpTypeForName(SCREEN_MENU, name);
    if (!m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(type)) return;
    setEnableButtons(false);
    m_pPopUpManager->LoadPopUp(type);
}

void MenuLayer::UpdateMenuData() {}

void MenuLayer::setEnableButtons(bool enable) { m_bButtonsEnabled = enable; }

// The menu has no coin label yet, so there is nothing to keep up to date.
void MenuLayer::CreateUpdateCoinEvent() {}

void MenuLayer::LoadOtherPopUpWithDelay(float delay, const std::string& name) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, name] { LoadOtherPopUp(name); })));
}
