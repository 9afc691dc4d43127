/*
 * Settles which day's missions are current, then loads, counts, announces and saves them. The
 * constructor reads the stored start time and day, and when a set is due it removes the saved
 * progress so that the following LoadDailyMissionsJson starts from fresh goals. Reported events go
 * to the unfinished observers; an observer that finds itself completed calls back into
 * CheckAndUnlockDailyMission. Preferences hold the day, its start and the flags, while the mission
 * file holds the goals and their progress.
 */
#include "goals/DailyMissionManager.h"

#include "goals/DailyMissionToasts.h"
#include "goals/DayRule.h"
#include "goals/GoalFile.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* kAvailableKey = "DailyMissionAvailable";
constexpr const char* kDayKey = "MISSION_DAY";
constexpr const char* kStartTimeKey = "MISSION_START_TIME";
constexpr const char* kNewTaskKey = "NewTask";
constexpr int kCycleDays = 5;
// Below an achievement toast shown at the same moment.
constexpr int kToastZOrder = 3;

engine::Preferences* store() {
    return engine::Preferences::getInstance();
}
} // namespace

DailyMissionManager* DailyMissionManager::m_PtrDailyMissionManager = nullptr;

DailyMissionManager* DailyMissionManager::getInstance() {
    if (!m_PtrDailyMissionManager) m_PtrDailyMissionManager = new DailyMissionManager();
    return m_PtrDailyMissionManager;
}

void DailyMissionManager::destroyInstance() {
    delete m_PtrDailyMissionManager;
    m_PtrDailyMissionManager = nullptr;
}

DailyMissionManager::DailyMissionManager() {
    // This check has to come before the day key is picked, since it may advance the stored day. On
    // a first run the flag defaults to true, so the check is skipped and day 1 is handed out.
    if (!store()->getBoolForKey(kAvailableKey, true)) CheckDailyMissionAvailability();
    checkForDailyMissionDay();
    // Read again because the check above may have changed the flag.
    if (!store()->getBoolForKey(kAvailableKey, true)) return;
    clearPreviousDayMissionsData();
    store()->setBoolForKey(kNewTaskKey, true);
    store()->setBoolForKey(kAvailableKey, false);
    store()->flush();
    store()->setStringForKey(kStartTimeKey, DayRule::formatMoment(DayRule::now()));
}

DailyMissionManager::~DailyMissionManager() = default;

void DailyMissionManager::CheckDailyMissionAvailability() {
    const std::time_t now = DayRule::now();
    const std::optional<long long> elapsed = DayRule::secondsSince(store()->getStringForKey(kStartTimeKey, ""), now);
    // A start that cannot be read counts as long past: the day's set is handed out again.
    switch (elapsed ? DayRule::classify(*elapsed) : DayRule::Elapsed::MissedDays) {
    // Only this case moves the cycle on. After missed days the stored day stays as it is, so the
    // same day's set is handed out again.
    case DayRule::Elapsed::NextDay:
        makeNextDayDue();
        return;
    case DayRule::Elapsed::SameDay:
        store()->setBoolForKey(kAvailableKey, false);
        // A start in the future means the clock was set back; counting from now keeps the set from being stuck
        // until the clock catches up again.
        if (*elapsed < 0) store()->setStringForKey(kStartTimeKey, DayRule::formatMoment(now));
        break;
    case DayRule::Elapsed::MissedDays:
        store()->setBoolForKey(kAvailableKey, true);
        break;
    }
    store()->flush();
}

// Touches preferences alone, so a running manager keeps its missions and day key until it is
// created anew. From day 5 the stored value becomes 6, which checkForDailyMissionDay then turns
// into 1.
void DailyMissionManager::makeNextDayDue() {
    // Values past the cycle wrap to day 1 later; capping first keeps the sum from overflowing.
    const int day = std::min(store()->getIntegerForKey(kDayKey, 1), kCycleDays + 1);
    store()->setBoolForKey(kAvailableKey, true);
    store()->setIntegerForKey(kDayKey, day + 1);
    store()->flush();
}

void DailyMissionManager::checkForDailyMissionDay() {
    int day = store()->getIntegerForKey(kDayKey, 1);
    // Catches both the step past the last day and a damaged stored value.
    if (day < 1 || day > kCycleDays) {
        day = 1;
        store()->setIntegerForKey(kDayKey, day);
    }
    m_strDayKey = "Day" + std::to_string(day);
}

void DailyMissionManager::clearPreviousDayMissionsData() {
    GoalFile::removeIfNotEmpty(kFileName);
}

void DailyMissionManager::LoadDailyMissionsJson() {
    // Emptied first, so a load that finds nothing usable leaves no missions of an earlier set
    // behind.
    m_observers.clear();
    GoalFile::load(kFileName, [this](const std::string& text) { return loadFromText(text); });
}

// Needs m_strDayKey, which the constructor has set by then. The size test at the end speaks for
// this text alone because LoadDailyMissionsJson has emptied the list.
bool DailyMissionManager::loadFromText(const std::string& text) {
    rapidjson::Document document;
    if (!parseGoalText(text, document)) return false;
    engine::logDebug("Day-->%s", m_strDayKey.c_str());
    if (!document.IsObject()) return false;
    const auto member = document.FindMember(m_strDayKey.c_str());
    if (member == document.MemberEnd()) return false;
    m_observers.append(member->value);
    return m_observers.size() > 0;
}

void DailyMissionManager::OnDailyMissionUpdate(const std::string& tag, int n) {
    m_observers.updateUnfinished([&](DailyMissionObserver& observer) { observer.UpdateMission(tag, n); });
}

bool DailyMissionManager::CheckAllDailyMissionsComplete() {
    return m_observers.evaluateAll();
}

// Reached from DailyMissionObserver::IsCompleted. Saving comes first, so the completion is written
// even when no scene is running to show the toast.
void DailyMissionManager::CheckAndUnlockDailyMission(const std::string& name) {
    SaveMissions();
    createMissionToast(name);
}

void DailyMissionManager::createMissionToast(const std::string& name) {
    if (engine::Scene* scene = GoalToast::getRunningScene())
        scene->addChild(DailyMissionToasts::create(name), kToastZOrder);
}

// Writes the goals under the current day key, the same key loadFromText looks up when reading them
// back.
bool DailyMissionManager::SaveMissions() {
    return GoalFile::writeText(kFileName, m_observers.toText(m_strDayKey.c_str()));
}

void DailyMissionManager::updateDailyMissionClaimed(int index) {
    DailyMissionObserver* observer = m_observers.at(index);
    if (!observer) return;
    // Saved straight away so that the claim does not wait for the next completion or for the
    // player to leave.
    observer->updateRewardClaimed();
    SaveMissions();
}
