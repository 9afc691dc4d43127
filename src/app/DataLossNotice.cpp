/*
 * Collects the tags of data losses until a screen can show them. report() only queues, so it needs
 * neither a scene nor loaded strings; the per-frame check set up by install() later translates the
 * whole queue and sends it to the host. Two lists carry the state: one empties when shown, the
 * other remembers until reset().
 */
#include "app/DataLossNotice.h"

#include "app/SplashScene.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<std::string> g_pending;
std::vector<std::string> g_told;
const int g_target = 0; // the scheduler's key for the per-frame check
} // namespace

void DataLossNotice::report(const std::string& tag) {
    if (std::find(g_told.begin(), g_told.end(), tag) != g_told.end()) return;
    g_told.push_back(tag);
    g_pending.push_back(tag);
}

// Each early return leaves the queue untouched, so the next frame tries again.
void DataLossNotice::showPending() {
    if (g_pending.empty()) return;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || dynamic_cast<SplashScene*>(running)) return;
    InterfaceManager* host = InterfaceManagerInstance::getInstance()->getInterfaceManager();
    if (!host) return;
    // One toast a frame would hide the earlier ones: the texts go as one toast, a line each.
    std::string text;
    for (const std::string& tag : g_pending)
        text += (text.empty() ? "" : "\n") + LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag);
    g_pending.clear();
    host->ShowToastMessage(text);
}

void DataLossNotice::install() {
    // The address of g_target identifies the callback, and reset() must pass the same one to stop
    // it.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(&g_target, 0, false, [](float) { showPending(); });
}

void DataLossNotice::reset() {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&g_target);
    g_pending.clear();
    g_told.clear();
}

std::string DataLossNotice::pendingTags() {
    std::string tags;
    for (const std::string& tag : g_pending)
        tags += (tags.empty() ? "" : ",") + tag;
    return tags;
}
