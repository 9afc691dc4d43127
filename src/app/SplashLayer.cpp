#include "app/SplashLayer.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "app/LaunchData.h"
#include "app/LogoRibbon.h"
#include "app/MainMenuScene.h"
#include "app/SceneFlow.h"
#include "app/SceneSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/text/AnimatedLabel.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"

namespace {
std::function<void()>& assetsLoadedHook() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void SplashLayer::setAssetsLoadedHook(std::function<void()> hook) { assetsLoadedHook() = std::move(hook); }

SplashLayer* SplashLayer::create() { return createInitialized<SplashLayer>(); }

bool SplashLayer::init() {
    if (!engine::Layer::init()) return false;
    addPictures();
    addLoadingLabel(m_fLogoBottom);
    return true;
}

void SplashLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToFrame) {
    engine::Layer::visit(renderer, parentToFrame);
    if (m_bLoadingStarted) return;
    // Started once the splash has been drawn, so the loading runs on the next frame with the splash on screen.
    m_bLoadingStarted = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                       engine::CallFunc::create([this] { loadGameAssets(); }),
                                       engine::DelayTime::create(3.0f),
                                       engine::CallFunc::create([this] { loadMenuScene(); })));
}

void SplashLayer::addPictures() {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    if (auto* background = engine::Sprite::create("Splash-bg.jpg")) {
        coverScreen(background, m_fScale);
        addChild(background);
    }
    const engine::Vec2 logoAt(safe.getMidX() - 10.0f, safe.getMinY() + 0.55f * safe.size.height);
    m_fLogoBottom = logoAt.y;
    if (auto* logo = engine::Sprite::create("lexavo_logo.png")) {
        logo->setScale(m_fScale);
        logo->setPosition(logoAt);
        logo->setName("logo");
        addChild(logo);
        m_fLogoBottom = logo->getBoundingBox().getMinY();
    }
}

void SplashLayer::addLoadingLabel(float logoBottom) {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    auto* loading = engine::AnimatedLabel::createWithTTF("Loading...", "fonts/FUTURAXK_0.TTF", 60.0f,
                                                         engine::Size(safe.size.width, 40.0f),
                                                         engine::TextHAlignment::CENTER);
    if (!loading) return;
    loading->setName("Loading");
    loading->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    loading->setColor(engine::Color3B(255, 255, 255));
    loading->setPosition(safe.getMidX(), logoBottom - 150.0f);
    addChild(loading);
    loading->flyPastAndRemove();
}

void SplashLayer::loadGameAssets() {
    readLaunchGlobals();
    writePerLaunchEntries();
    GameController::getInstance()->initLastDay();
    loadLaunchDataFiles();
    // The motto waits for the player's language, which the launch data has just read.
    addLogoRibbonText(getChildByName("logo"));
    GameController::getInstance()->checkForRatePopUp();
    initializeLevelsOnce();
    preloadSoundEffects();
    InterfaceManager* host = InterfaceManagerInstance::getInstance()->getInterfaceManager();
    host->initialize();
    if (!IsUserConnected() && GameController::getInstance()->getStringForKey("langDataUserIds", "").empty()) {
        host->getLanguageDataUserIds();
    }
    if (assetsLoadedHook()) assetsLoadedHook()();
}

void SplashLayer::loadMenuScene() { changeScene(SceneChange::SplashToMainMenu, MainMenuScene::create()); }

bool SplashLayer::IsUserConnected() {
    return GameController::getInstance()->getStringForKey("connectAs", "") == "facebook";
}
