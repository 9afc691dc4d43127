#pragma once

#include <string>

/// The condition of one achievement: a count of one key tag towards a target.
class AchievementObserverCondition {
public:
    /// Builds the condition for `keyTag` starting at `currentCount`.
    AchievementObserverCondition(const std::string& keyTag, int currentCount, int target);

    /// Returns true when the condition has not failed and the count reached the target.
    bool ConditionSatisfied() const;
    /// Adds `n` to the count when `tag` is the condition's key tag.
    void UpdateCondition(const std::string& tag, int n);
    /// Sets the count back to 0.
    void Reset();

    std::string m_strKeyTag;
    bool m_bFailed = false;
    int m_iTarget = 0;
    int m_iCurrentCount = 0;
};
