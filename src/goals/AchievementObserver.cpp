/*
 * Ties one achievement's progress to the manager: asking whether it is completed can itself unlock
 * it, with a toast and a save.
 */
#include "goals/AchievementObserver.h"

#include "goals/AchievementManager.h"

AchievementObserver::AchievementObserver(const std::string& jsonText) : GoalProgress(jsonText) {
    m_conditions.push_back(std::make_unique<AchievementObserverCondition>(m_strKeyTag, m_iCurrentCount, m_iTarget));
}

bool AchievementObserver::IsCompleted() {
    if (becomesCompleted()) AchievementManager::getInstance()->CheckAndUnlockAchievement(m_strName);
    return m_bCompleted;
}
