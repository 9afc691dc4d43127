/*
 * Supplies the shared goal toast with a mission's text tag and icon, both looked up from its name.
 */
#include "goals/DailyMissionToasts.h"

#include "goals/GoalCatalog.h"

#include "engine/base/Log.h"

DailyMissionToasts* DailyMissionToasts::create(const std::string& name) {
    auto* toast = new DailyMissionToasts(name);
    toast->autorelease();
    return toast;
}

DailyMissionToasts::DailyMissionToasts(const std::string& name) : GoalToast(name) {
    // Has to run first: the animation's text tag is built from the number it finds.
    getDescription();
    buildAndAnimate("MissionComplete", engine::formatString("Mission%d", m_iNumber));
}

void DailyMissionToasts::getDescription() {
    m_iNumber = GoalCatalog::getMissionNum(m_strName);
    m_strIconPath = GoalCatalog::getIconForKeyTag(GoalCatalog::getMissionKeyTag(m_strName));
}
