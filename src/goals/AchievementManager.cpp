/*
 * Holds the achievement list behind a lazily built singleton and links it to the file, the
 * preferences and the toasts. Reported events only raise counts; an unlock happens when an
 * achievement is evaluated, which calls back into the manager to show the toast and save.
 */
#include "goals/AchievementManager.h"

#include "goals/AchievementToasts.h"
#include "goals/GoalFile.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"

namespace {
// Above every screen and pop-up, and above a mission toast shown at the same moment.
constexpr int kToastZOrder = 4;
} // namespace

AchievementManager* AchievementManager::m_PtrAchievementManager = nullptr;

AchievementManager* AchievementManager::getInstance() {
    if (!m_PtrAchievementManager) m_PtrAchievementManager = new AchievementManager();
    return m_PtrAchievementManager;
}

void AchievementManager::destroyInstance() {
    delete m_PtrAchievementManager;
    m_PtrAchievementManager = nullptr;
}

// The static pointer is still null while this runs, so nothing reached from loading may call
// getInstance(): it would build a second manager.
AchievementManager::AchievementManager() {
    GoalFile::load(kFileName, [this](const std::string& text) { return loadFromText(text); });
}

AchievementManager::~AchievementManager() = default;

bool AchievementManager::loadFromText(const std::string& text) {
    rapidjson::Document document;
    if (!parseGoalText(text, document) || !document.IsObject()) return false;
    const auto member = document.FindMember("Achievements");
    if (member == document.MemberEnd()) return false;
    m_observers.append(member->value);
    return m_observers.size() > 0;
}

// Neither saves nor unlocks by itself.
void AchievementManager::OnAchievementUpdate(const std::string& tag, int n) {
    m_observers.updateUnfinished([&](AchievementObserver& observer) { observer.UpdateAchievement(tag, n); });
}

bool AchievementManager::CheckAllAchievementsComplete() {
    return m_observers.evaluateAll();
}

// The flag in the preferences, keyed by the bare name, decides about the toast, separately from
// the progress file. It is set before the toast is made, so an unlock with no running scene shows
// none later.
void AchievementManager::CheckAndUnlockAchievement(const std::string& name) {
    auto* store = engine::Preferences::getInstance();
    if (!store->getBoolForKey(name, false)) {
        store->setBoolForKey(name, true);
        createAchievementToast(name);
    }
    SaveAchievements();
}

void AchievementManager::createAchievementToast(const std::string& name) {
    if (engine::Scene* scene = GoalToast::getRunningScene())
        scene->addChild(AchievementToasts::create(name), kToastZOrder);
}

bool AchievementManager::SaveAchievements() {
    return GoalFile::writeText(kFileName, m_observers.toText("Achievements"));
}

void AchievementManager::updateAchievementClaimed(int index) {
    AchievementObserver* observer = m_observers.at(index);
    // An index outside the list gives null and leaves the file unwritten.
    if (!observer) return;
    observer->updateRewardClaimed();
    SaveAchievements();
}
