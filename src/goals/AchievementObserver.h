#pragma once

#include "goals/AchievementObserverCondition.h"
#include "goals/GoalProgress.h"

#include <memory>
#include <string>
#include <vector>

/// One achievement: counts the events of its key tag until it reaches its target, then stays completed.
class AchievementObserver : public GoalProgress {
public:
    /// Builds the achievement from the JSON text of one file element, with its one condition.
    explicit AchievementObserver(const std::string& jsonText);

    /// Adds `n` to the count when `tag` equals the key tag exactly.
    void UpdateAchievement(const std::string& tag, int n) { addEvents(tag, n); }
    /// Returns true once completed; the first time the count reaches the target it marks the achievement
    /// completed and has the manager unlock it.
    bool IsCompleted();
    /// Returns the name.
    std::string getAchievementName() const { return m_strName; }

    std::vector<std::unique_ptr<AchievementObserverCondition>> m_conditions;
};
