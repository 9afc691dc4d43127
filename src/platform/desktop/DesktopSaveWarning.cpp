/*
 * Watches whether progress can be saved and keeps a warning banner on the running scene in step
 * with the answer. Once installed, a per-frame check asks the preferences, the goal file and an
 * optional host store whether one of them has a problem. While one has, it retries the preferences
 * at intervals and adds the banner where it is missing; otherwise it removes it. The retry clock
 * and the host check are shared by the whole program.
 */
#include "platform/desktop/DesktopSaveWarning.h"

#include "goals/GoalFile.h"
#include "localisation/LanguageTranslator.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace {
// The scheduler is given its address, not its value, so install and uninstall must both pass this
// same variable.
const int g_target = 0; // the scheduler's key for the per-frame check
// Virtual seconds between two tries to write what could not be written.
constexpr float kRetrySeconds = 5.0f;
float g_sinceRetry = 0.0f;
bool (*g_hostFailing)() = nullptr;

// One failing store is enough. Without a host check, the two built-in stores decide alone.
bool savingFails() {
    return engine::Preferences::getInstance()->hasUnsavedValues() || GoalFile::hasUnsavedChanges() ||
           (g_hostFailing && g_hostFailing());
}

engine::Node* makeBanner() {
    auto* director = engine::Director::getInstance();
    const engine::Rect safe = director->getSafeAreaRect();
    // Small and at the very top: the screens' own top bars stay readable beneath it.
    const float padding = 8.0f;
    const std::string text =
        LanguageTranslator::getInstance()->getTranslatorStringWithTag(DesktopSaveWarning::TEXT_TAG);
    // The zero height leaves the label free to wrap and grow: with a safe width of 640 the text
    // gets 640 - 32 = 608, and the band's height is then taken from the finished label.
    auto* label = engine::Label::createWithSystemFont(text, "fonts/arial.ttf", 21.0f,
                                                      engine::Size(safe.size.width - 4.0f * padding, 0.0f),
                                                      engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    const float height = label->getContentSize().height + 2.0f * padding;
    auto* band = engine::LayerColor::create(engine::Color4B(150, 20, 20, 225), safe.size.width, height);
    band->setName(DesktopSaveWarning::NODE_NAME);
    // The position is the band's lower left corner, so its height is subtracted to put the top
    // edge on the safe area's top.
    band->setPosition(safe.getMinX(), safe.getMaxY() - height);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(safe.size.width * 0.5f, height * 0.5f);
    band->addChild(label);
    return band;
}

void follow(float dt) {
    const bool failing = savingFails();
    // Time is added only on failing frames, since the sum is not evaluated otherwise. The retry
    // stands before the scene check and so goes on even without a running scene.
    if (failing && (g_sinceRetry += dt) >= kRetrySeconds) {
        g_sinceRetry = 0.0f;
        engine::Preferences::getInstance()->flush();
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The banner is looked up by name on each frame instead of being kept in a pointer. A new
    // scene thus gets its own banner, and none is reached through a scene that is gone.
    engine::Node* banner = scene->getChildByName(DesktopSaveWarning::NODE_NAME);
    if (failing && !banner) {
        if (engine::Node* made = makeBanner()) scene->addChild(made, DesktopSaveWarning::BANNER_Z_ORDER);
    } else if (!failing && banner) {
        banner->removeFromParent();
    }
}
} // namespace

void DesktopSaveWarning::install() {
    g_sinceRetry = 0.0f;
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(&g_target, 0, false, follow);
}

void DesktopSaveWarning::uninstall() {
    // The check is stopped first, so that it cannot put the banner back after its removal.
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&g_target);
    if (engine::Node* banner = getBanner()) banner->removeFromParent();
}

void DesktopSaveWarning::setHostStoreCheck(bool (*failing)()) {
    g_hostFailing = failing;
}

engine::Node* DesktopSaveWarning::getBanner() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(NODE_NAME) : nullptr;
}
