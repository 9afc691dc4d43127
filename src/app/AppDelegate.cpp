#include "app/AppDelegate.h"

#include "app/DailyPopUps.h"
#include "app/DataLossNotice.h"
#include "app/GameController.h"
#include "app/Globals.h"
#include "app/LaunchData.h"
#include "app/ScreenRefit.h"
#include "app/SplashScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "popups/ComfortSettings.h"
#include "world/StatsManager.h"

#include <algorithm>

GLContextAttrs AppDelegate::initGLContextAttrs() { return GLContextAttrs{}; }

float AppDelegate::designScale(const engine::Size& safeArea) {
    // The artwork was drawn for 720 x 1280, not for the 768 x 1136 design resolution.
    return std::min(safeArea.width / 720.0f, safeArea.height / 1280.0f);
}

bool AppDelegate::applicationDidFinishLaunching() {
    GameController::getInstance()->cacheAds();
    auto* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60.0f);
    // From the tallest phones (9:21) to tablets (3:4); a wider or taller frame keeps such a column in the middle.
    director->setSafeAreaShapes(9.0f / 21.0f, 3.0f / 4.0f);
    director->setDesignResolutionSize(768.0f, 1136.0f, engine::ResolutionPolicy::NoBorder);

    const engine::Rect safeArea = director->getSafeAreaRect();
    const engine::Size visible = director->getVisibleSize();
    engine::log("resolution-->%f %f", static_cast<double>(safeArea.size.height), static_cast<double>(visible.height));
    m_fScale = designScale(safeArea.size);
    ScreenRefit::install();

    StatsManager::getInstance()->LoadLevelMapData();
    registerDailyPopUps();
    if (engine::Preferences::getInstance()->recoveredFromDamage())
        DataLossNotice::report(DataLossNotice::PROGRESS_RESET);
    DataLossNotice::install();
    writeFirstLaunchDefaults();
    ComfortSettings::applyToEngine();
    // The one-time reset of the per-country progress, before a sign-in can restore progress from the cloud: run
    // later (when the first language choice closes), it would undo a restore that came first.
    StatsManager::getInstance()->InitializeLaunchData();
    me_bShowAds = false;
    director->runWithScene(SplashScene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::log("app in background");
    auto* audio = engine::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::log("app in Foreground");
    auto* audio = engine::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
