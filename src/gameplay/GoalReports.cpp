#include "gameplay/GoalReports.h"

#include <utility>

namespace {
std::function<void(const std::string&, GoalTarget)>& observer() {
    static std::function<void(const std::string&, GoalTarget)> fn;
    return fn;
}
} // namespace

void reportGoalTag(const std::string& tag, GoalTarget target) {
    if (observer()) observer()(tag, target);
}

void checkGoalCompletion() {}

bool areAllDailyMissionsClaimed() { return false; }

int getDailyMissionsToClaim() { return 0; }

void saveGoalFiles() {}

void setGoalReportObserver(std::function<void(const std::string&, GoalTarget)> fn) { observer() = std::move(fn); }
