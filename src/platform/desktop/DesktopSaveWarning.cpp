#include "platform/desktop/DesktopSaveWarning.h"

#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/storage/Preferences.h"

namespace {
bool g_pending = false;
const int g_target = 0; // the scheduler's key for the per-frame check

void showWhenPossible(float) {
    if (!g_pending || !engine::Director::getInstance()->getRunningScene()) return;
    g_pending = false;
    InterfaceManagerInstance::getInstance()->getInterfaceManager()->ShowToastMessage(
        LanguageTranslator::getInstance()->getTranslatorStringWithTag(DesktopSaveWarning::TEXT));
}
} // namespace

void DesktopSaveWarning::install() {
    // The store may fail before any scene exists (at launch), so the toast waits for the next frame with one.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(&g_target, 0, false, showWhenPossible);
    engine::Preferences::getInstance()->setSaveFailureHandler([] { g_pending = true; });
}

void DesktopSaveWarning::uninstall() {
    engine::Preferences::getInstance()->setSaveFailureHandler(nullptr);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&g_target);
    g_pending = false;
}

bool DesktopSaveWarning::isPending() {
    return g_pending;
}
