#pragma once

#include "goals/GoalProgress.h"

#include <string>

/// One daily mission: counts the events of its key tag until it reaches its target, then stays completed.
class DailyMissionObserver : public GoalProgress {
public:
    /// Builds the mission from the JSON text of one file element.
    explicit DailyMissionObserver(const std::string& jsonText) : GoalProgress(jsonText) {}

    /// Adds `n` to the count when `tag` equals the key tag exactly.
    void UpdateMission(const std::string& tag, int n) { addEvents(tag, n); }
    /// Returns true once completed; the first time the count reaches the target it marks the mission completed
    /// and has the manager announce it.
    bool IsCompleted();
    /// Returns the name.
    std::string getDailyMissionName() const { return m_strName; }
};
