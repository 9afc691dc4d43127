#include "popups/MenuLayer.h"

#include "app/CW_LevelScene.h"
#include "app/GameController.h"
#include "app/Globals.h"
#include "app/SceneFlow.h"
#include "app/SceneSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUpManager.h"
#include "promotion/MenuPromotion.h"
#include "world/LevelOpener.h"

namespace {
constexpr float kGap = 20.0f;
// The daily event button is not built yet; the Play button keeps its place below where it will sit.
constexpr float kDailyEventHeight = 168.0f;
} // namespace

MenuLayer* MenuLayer::create() { return createInitialized<MenuLayer>(); }

MenuLayer::~MenuLayer() {
    // Only this menu's own listener goes: the next screen may already listen to the same event.
    if (m_pCoinListener && engine::Director::getInstanceIfExists()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pCoinListener);
    }
}

bool MenuLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    addCoinCounter(safe);
    addBackgroundAndLogo(safe);
    addPlayButton(safe);
    m_pPopUpManager = PopUpManager::create(this, SCREEN_MENU);
    if (m_pPopUpManager) addChild(m_pPopUpManager, 3);
    GameController::getInstance()->showBanner();
    m_pPromotion = MenuPromotion::create([this](float delay, const std::string& name) {
        LoadOtherPopUpWithDelay(delay, name);
    });
    if (m_pPromotion) {
        addChild(m_pPromotion, 2);
        m_pPromotion->start();
    }
    return true;
}

void MenuLayer::addBackgroundAndLogo(const engine::Rect& safe) {
    if (auto* background = engine::Sprite::create("Splash-bg.jpg")) {
        background->setScale(m_fScale);
        background->setPosition(safe.getMidX(), safe.getMidY());
        addChild(background, -1);
    }
    m_fLogoBottom = m_fTopRowBottom;
    auto* logo = engine::Sprite::create("lexavo_logo.png");
    if (!logo) return;
    // Below the row of top buttons, so the coin counter never covers it.
    logo->setScale(m_fScale);
    logo->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    logo->setPosition(safe.getMidX() - 10.0f, m_fTopRowBottom - kGap * m_fScale);
    addChild(logo, 1);
    m_fLogoBottom = logo->getBoundingBox().getMinY();
    logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.7f, m_fScale + 0.02f), engine::ScaleTo::create(0.7f, m_fScale))));
}

void MenuLayer::addCoinCounter(const engine::Rect& safe) {
    m_fTopRowBottom = safe.getMaxY() - kGap;
    auto* counter = engine::Sprite::create("add-dollar-button.png");
    if (!counter) return;
    counter->setScale(m_fScale);
    counter->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    counter->setPosition(safe.getMaxX() - kGap, safe.getMaxY() - kGap);
    addChild(counter, 1);
    m_fTopRowBottom = counter->getBoundingBox().getMinY();
    m_pCoinLabel =
        engine::Label::createWithTTF("", kDisplayFont, 20.0f, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    if (!m_pCoinLabel) return;
    m_pCoinLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pCoinLabel->setPosition(counter->getContentSize().width / 2, counter->getContentSize().height / 2);
    counter->addChild(m_pCoinLabel);
    UpdateCoins();
}

void MenuLayer::addPlayButton(const engine::Rect& safe) {
    m_pPlayBtn = getButtonMade("play-button.png", [this](engine::Ref* sender) { playBtnCallback(sender); });
    if (!m_pPlayBtn) return;
    m_pPlayBtn->setScale(m_fScale);
    m_pPlayBtn->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_pPlayBtn->setPosition(safe.getMidX(), m_fLogoBottom - kDailyEventHeight * m_fScale);
    auto* menu = engine::Menu::create(m_pPlayBtn);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 2);
}

void MenuLayer::playBtnCallback(engine::Ref* /*sender*/) {
    if (!m_bButtonsEnabled) return;
    auto* game = GameController::getInstance();
    game->playSFX("Sound/sfx_button_click.mp3");
    game->playSFX("Sound/sfx_screen_move.mp3");
    game->setBoolForKey("GAME_ENTER", true);
    setEnableButtons(false);
    // With every unlocked level done there is nothing to open; the picker shows what is left.
    if (!openNextLevel()) changeScene(SceneChange::MainMenuToCountryPicker, CW_LevelScene::create());
}

void MenuLayer::UpdateCoins() {
    if (!m_pCoinLabel) return;
    m_pCoinLabel->setString(GameController::getInstance()->getCoinsFormat(me_iCoinCount));
    m_pCoinLabel->setTextColor(me_iCoinCount <= 50 ? engine::Color4B{255, 0, 0, 255} : engine::Color4B::WHITE);
}

void MenuLayer::LoadOtherPopUp(const std::string& name) {
    const PopUpType type = PopUpManager::getPopUpTypeForName(SCREEN_MENU, name);
    if (!m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(type)) return;
    setEnableButtons(false);
    m_pPopUpManager->LoadPopUp(type);
}

void MenuLayer::UpdateMenuData() { UpdateCoins(); }

void MenuLayer::setEnableButtons(bool enable) {
    m_bButtonsEnabled = enable;
    if (m_pPlayBtn) m_pPlayBtn->setEnabled(enable);
    if (m_pPromotion) m_pPromotion->setEnableButtons(enable);
}

void MenuLayer::CreateUpdateCoinEvent() {
    if (m_pCoinListener) return;
    m_pCoinListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "UpdateCoins", [this](engine::EventCustom*) { UpdateCoins(); });
}

void MenuLayer::LoadOtherPopUpWithDelay(float delay, const std::string& name) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, name] { LoadOtherPopUp(name); })));
}
