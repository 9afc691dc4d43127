/*
 * Keeps one count towards a target, raised only by events whose tag matches exactly.
 */
#include "goals/AchievementObserverCondition.h"

#include "goals/GoalElement.h"

AchievementObserverCondition::AchievementObserverCondition(const std::string& keyTag, int currentCount, int target)
    : m_strKeyTag(keyTag), m_iTarget(target), m_iCurrentCount(currentCount) {}

// Reaching the target is enough: 5 of 5 satisfies it, 4 of 5 does not.
bool AchievementObserverCondition::ConditionSatisfied() const {
    return !m_bFailed && m_iCurrentCount >= m_iTarget;
}

void AchievementObserverCondition::UpdateCondition(const std::string& tag, int n) {
    if (tag == m_strKeyTag) m_iCurrentCount = addGoalCount(m_iCurrentCount, n);
}

void AchievementObserverCondition::Reset() {
    m_iCurrentCount = 0;
}
