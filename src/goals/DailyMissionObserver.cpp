/*
 * Turns a mission's first completion into a save and a toast by the manager.
 */
#include "goals/DailyMissionObserver.h"

#include "goals/DailyMissionManager.h"

bool DailyMissionObserver::IsCompleted() {
    if (becomesCompleted()) DailyMissionManager::getInstance()->CheckAndUnlockDailyMission(m_strName);
    return m_bCompleted;
}
