#pragma once

#include "goals/GoalToast.h"

#include <string>

/// The card that announces a completed daily mission on whatever screen is showing.
class DailyMissionToasts : public GoalToast {
public:
    /// Returns a new autoreleased toast for the named mission, already animating.
    static DailyMissionToasts* create(const std::string& name);
    /// Builds the toast for the named mission and starts its animation.
    explicit DailyMissionToasts(const std::string& name);
    ~DailyMissionToasts() override = default;

    /// Looks up the mission's description number and icon from its name.
    void getDescription();
};
