#include "app/ScreenRefit.h"

#include "app/AppDelegate.h"
#include "app/CW_LevelScene.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"

namespace {
// How long the shape must rest before the screen is rebuilt: a window dragged to a new size rebuilds once.
constexpr float kRestSeconds = 0.3f;
constexpr const char* kTimerKey = "screenRefit";
// The geometry the screens on show were laid out for.
engine::Rect g_laidOutSafe;
engine::Size g_laidOutVisible;
int g_timerTarget = 0;
} // namespace

void ScreenRefit::install() {
    engine::Director* director = engine::Director::getInstance();
    g_laidOutSafe = director->getSafeAreaRect();
    g_laidOutVisible = director->getVisibleSize();
    director->getEventDispatcher()->addCustomEventListener(engine::Director::EVENT_SCREEN_CHANGED,
                                                           [](engine::EventCustom*) { onScreenChanged(); });
}

void ScreenRefit::onScreenChanged() {
    engine::Director* director = engine::Director::getInstance();
    if (director->getSafeAreaRect() == g_laidOutSafe && director->getVisibleSize() == g_laidOutVisible) return;
    director->getScheduler()->schedule([](float) { rebuild(); }, &g_timerTarget, 0.0f, 0, kRestSeconds, false,
                                       kTimerKey);
}

void ScreenRefit::rebuild() {
    engine::Director* director = engine::Director::getInstance();
    // Mid-transition the next screen is already built for the old shape: it is rebuilt once it runs.
    if (director->isInTransition()) {
        onScreenChanged();
        return;
    }
    g_laidOutSafe = director->getSafeAreaRect();
    g_laidOutVisible = director->getVisibleSize();
    m_fScale = AppDelegate::designScale(g_laidOutSafe.size);
    engine::Scene* scene = director->getRunningScene();
    if (dynamic_cast<MainMenuScene*>(scene)) director->replaceScene(MainMenuScene::create());
    else if (dynamic_cast<CW_LevelScene*>(scene)) director->replaceScene(CW_LevelScene::create());
    else if (dynamic_cast<LevelScene*>(scene)) director->replaceScene(LevelScene::create());
}
