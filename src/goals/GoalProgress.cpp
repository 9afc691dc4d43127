/*
 * Holds the state of a running goal, filled from a GoalElement and turned back into one for
 * saving. Events raise the count, and completion is a one-way flag set when the count reaches the
 * target.
 */
#include "goals/GoalProgress.h"

#include "goals/GoalElement.h"

GoalProgress::GoalProgress(const std::string& jsonText) {
    GoalElement element;
    // The result of read is ignored because a partly filled element is enough here; what was not
    // read keeps GoalElement's defaults.
    if (parseGoalText(jsonText, m_document)) element.read(m_document);
    m_strName = element.name;
    m_strKeyTag = element.keyTag;
    m_iCurrentCount = element.currCount;
    m_iTarget = element.target;
    m_iReward = element.reward;
    m_bRewardClaimed = element.rewardClaimed;
    m_bCompleted = element.status;
}

rapidjson::Value GoalProgress::GetJsonData(rapidjson::Document::AllocatorType& allocator) const {
    GoalElement element;
    element.name = m_strName;
    element.keyTag = m_strKeyTag;
    element.currCount = m_iCurrentCount;
    element.target = m_iTarget;
    element.reward = m_iReward;
    element.rewardClaimed = m_bRewardClaimed;
    element.status = m_bCompleted;
    return element.toJson(allocator);
}

void GoalProgress::addEvents(const std::string& tag, int n) {
    if (tag == m_strKeyTag) m_iCurrentCount = addGoalCount(m_iCurrentCount, n);
}

bool GoalProgress::becomesCompleted() {
    // The flag is tested first so that true comes once: with target 5, the call after the count
    // goes from 4 to 5 returns true, and the one at 6 returns false.
    if (m_bCompleted || !ConditionSatisfied()) return false;
    m_bCompleted = true;
    return true;
}
