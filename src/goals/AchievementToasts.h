#pragma once

#include "goals/GoalToast.h"

#include <string>

/// The card that announces an unlocked achievement on whatever screen is showing.
class AchievementToasts : public GoalToast {
public:
    /// Returns a new autoreleased toast for the named achievement, already animating.
    static AchievementToasts* create(const std::string& name);
    /// Builds the toast for the named achievement and starts its animation.
    explicit AchievementToasts(const std::string& name);
    ~AchievementToasts() override = default;

    /// Looks up the achievement's number and icon from its name.
    void getDescription();
};
