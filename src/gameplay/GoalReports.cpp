#include "gameplay/GoalReports.h"

#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"

#include <utility>

namespace {
std::function<void(const std::string&, GoalTarget)>& observer() {
    static std::function<void(const std::string&, GoalTarget)> fn;
    return fn;
}
} // namespace

void reportGoalTag(const std::string& tag, GoalTarget target) {
    if (target != GoalTarget::MissionsOnly) {
        AchievementManager::getInstance()->OnAchievementUpdate(tag, 1);
        AchievementManager::getInstance()->CheckAllAchievementsComplete();
    }
    if (target != GoalTarget::AchievementsOnly) {
        DailyMissionManager::getInstance()->OnDailyMissionUpdate(tag, 1);
        DailyMissionManager::getInstance()->CheckAllDailyMissionsComplete();
    }
    if (observer()) observer()(tag, target);
}

void checkGoalCompletion() {
    AchievementManager::getInstance()->CheckAllAchievementsComplete();
    DailyMissionManager::getInstance()->CheckAllDailyMissionsComplete();
}

bool areAllDailyMissionsClaimed() {
    return DailyMissionManager::getInstance()->checkAllDailyMissionsClaimed();
}

int getDailyMissionsToClaim() {
    return DailyMissionManager::getInstance()->getCountOfDailyMissionsToClaim();
}

void saveGoalFiles() {
    AchievementManager::getInstance()->SaveAchievements();
    DailyMissionManager::getInstance()->SaveMissions();
}

void setGoalReportObserver(std::function<void(const std::string&, GoalTarget)> fn) {
    observer() = std::move(fn);
}
