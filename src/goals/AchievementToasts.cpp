#include "goals/AchievementToasts.h"

#include "goals/GoalCatalog.h"

#include "engine/base/Log.h"

AchievementToasts* AchievementToasts::create(const std::string& name) {
    auto* toast = new AchievementToasts(name);
    toast->autorelease();
    return toast;
}

AchievementToasts::AchievementToasts(const std::string& name) : GoalToast(name) {
    getDescription();
    buildAndAnimate("AchievementComplete", engine::formatString("Achievement%d", m_iNumber));
}

void AchievementToasts::getDescription() {
    m_iNumber = GoalCatalog::getAchievementNum(m_strName);
    m_strIconPath = GoalCatalog::getIconForKeyTag(GoalCatalog::getAchievementKeyTag(m_strName));
}
