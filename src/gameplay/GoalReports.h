#pragma once

#include <functional>
#include <string>

/// Where a goal tag is counted.
enum class GoalTarget { Both, AchievementsOnly, MissionsOnly };

/// Counts one occurrence of `tag` for the achievements and/or the daily missions, each followed by its
/// completion check.
void reportGoalTag(const std::string& tag, GoalTarget target = GoalTarget::Both);

/// Runs the achievement and mission completion checks without counting anything.
void checkGoalCompletion();

/// Returns true when every daily mission of the day has been claimed.
bool areAllDailyMissionsClaimed();

/// Returns how many completed daily missions wait to be claimed.
int getDailyMissionsToClaim();

/// Saves the achievement and mission files (end of a level).
void saveGoalFiles();

/// Installs a function told about every reported tag (tests; the empty function removes it).
void setGoalReportObserver(std::function<void(const std::string&, GoalTarget)> observer);
