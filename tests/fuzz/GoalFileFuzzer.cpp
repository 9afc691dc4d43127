// Goal files: a damaged live copy of either goal file must load as some list (or none) without crashing.
#include "FuzzSupport.h"

#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"
#include "goals/GoalElement.h"
#include "goals/GoalFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzEnvironment();
    const std::string text = fuzzText(data, size);
    GoalElement element;
    element.readText(text);

    GoalFile::writeText(AchievementManager::kFileName, text);
    AchievementManager* achievements = AchievementManager::getInstance();
    achievements->getCompletedAchievementsCount();
    achievements->getCountOfAchievementsToClaim();
    AchievementManager::destroyInstance();

    GoalFile::writeText(DailyMissionManager::kFileName, text);
    DailyMissionManager::getInstance();
    DailyMissionManager::destroyInstance();
    return 0;
}
