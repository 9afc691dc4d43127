#include "goals/DailyMissionPopUp.h"

#include "app/GameController.h"
#include "goals/DailyMissionManager.h"
#include "goals/DayRule.h"
#include "goals/GoalCatalog.h"
#include "goals/GoalRows.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "popups/CoinFlight.h"
#include "popups/PopUpFrame.h"

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

using engine::Vec2;

namespace {
DailyMissionManager* missions() { return DailyMissionManager::getInstance(); }
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }
// Missions are few: the frame takes the height its rows need, within these bounds.
constexpr float kMinFrameHeight = 560.0f, kMaxFrameHeight = 940.0f;
// Room above the rows (header and timer) and below them.
constexpr float kRowsTop = 170.0f, kRowsBottom = 50.0f;

float frameHeightFor(int rows) {
    const float rowStep = getGoalRowHeight(648.0f - 70.0f) + 10.0f;
    return std::clamp(kRowsTop + kRowsBottom + rows * rowStep, kMinFrameHeight, kMaxFrameHeight);
}
} // namespace

DailyMissionPopUp::DailyMissionPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const int rows = static_cast<int>(missions()->GetDailyMissions().size());
    const PopUpFrame frame = buildPopUpFrame(this, "DailyMission", 60.0f, frameHeightFor(rows));
    m_bgRect = frame.bgRect;
    if (prefs()->getBoolForKey("NewTask")) {
        prefs()->setBoolForKey("NewTask", false);
        prefs()->flush();
    }
    const bool allDone = missions()->CheckAllDailyMissionsComplete();
    m_strTimerPrefix = LanguageTranslator::getInstance()->getTranslatorStringWithTag(allDone ? "MissionStart" : "MissionEnd");
    m_pTimerLabel = createLangTextLabel(m_strTimerPrefix + " : ", 30.0f, false, true);
    styleLabel(m_pTimerLabel, PopUpColours::kWhite, PopUpColours::kBlack, 3);
    centreLabel(m_pTimerLabel);
    if (m_pTimerLabel) {
        m_pTimerLabel->setPosition(0.0f, frame.headerBottom - 30.0f);
        m_pTimerLabel->setVisible(false);
        addChild(m_pTimerLabel, 3);
    }
    createRows(frame.headerBottom - 60.0f, m_bgRect.getMinY() + kRowsBottom);
    m_pCloseBtn = addCloseButton(addPopUpMenu(this, 4), m_bgRect, [this](engine::Ref* sender) { OnButtonPressed(sender); });
    schedule([this](float dt) { OnUpdateFrame(dt); }, "missionTimer");
}

DailyMissionPopUp::~DailyMissionPopUp() = default;

std::string DailyMissionPopUp::getMissionNum(const std::string& name) {
    return engine::formatString("Mission%d", GoalCatalog::getMissionNum(name));
}

void DailyMissionPopUp::createRows(float top, float bottom) {
    const auto list = missions()->GetDailyMissions();
    const int count = static_cast<int>(list.size());
    m_claimButtons.assign(static_cast<size_t>(count), nullptr);
    if (count == 0) return;
    std::vector<std::string> descriptions;
    for (const DailyMissionObserver* goal : list)
        descriptions.push_back(LanguageTranslator::getInstance()->getTranslatorStringWithTag(getMissionNum(goal->m_strName)));
    const float rowWidth = m_bgRect.size.width - 70.0f, rowHeight = getGoalRowHeight(rowWidth, descriptions);
    m_pScrollView = makeGoalScrollView(this, Vec2(-rowWidth / 2, bottom), engine::Size(rowWidth, top - bottom), count,
                                       rowHeight);
    for (int i = 0; i < count; ++i) {
        const DailyMissionObserver* goal = list[static_cast<size_t>(i)];
        // The badge shows what the claim pays.
        GoalRowContent content = makeGoalRowContent(*goal, i, descriptions[static_cast<size_t>(i)], goal->m_iReward);
        content.iconPath = GoalCatalog::getIconForKeyTag(goal->m_strKeyTag);
        GoalRow row = makeGoalRow(content, rowWidth, rowHeight, [this](engine::Ref* sender) { claimButtonCallBack(sender); });
        row.row->setPosition(0.0f, getGoalRowY(m_pScrollView, i, rowHeight));
        m_pScrollView->addChild(row.row);
        m_claimButtons[static_cast<size_t>(i)] = row.claimButton;
    }
}

engine::MenuItemSprite* DailyMissionPopUp::getClaimButton(int index) const {
    return index >= 0 && index < getRowCount() ? m_claimButtons[static_cast<size_t>(index)] : nullptr;
}

void DailyMissionPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    if (isCloseTag(sender)) closeWithResult("close");
}

void DailyMissionPopUp::claimButtonCallBack(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
    DailyMissionObserver* goal = findClaimableGoal(sender, missions()->GetDailyMissions());
    if (!button || !goal) return;
    missions()->updateDailyMissionClaimed(button->getTag());
    markGoalClaimed(button);
    payCoins(goal->m_iReward);
    coinAddAnimation(getPositionIn(this, button));
}

void DailyMissionPopUp::coinAddAnimation(const Vec2& start) {
    runCoinFlight(this, start, convertToNodeSpace(getCoinCounterPoint()));
}

void DailyMissionPopUp::OnUpdateFrame(float dt) {
    m_fTimerAccumulator += dt;
    if (m_fTimerAccumulator < 1.0f) return;
    m_fTimerAccumulator = 0.0f;
    if (!prefs()->getBoolForKey("DailyMissionAvailable", true)) showdayTimer();
}

void DailyMissionPopUp::showdayTimer() {
    const auto elapsed = DayRule::secondsSince(prefs()->getStringForKey("MISSION_START_TIME"), DayRule::now());
    // An unreadable start shows no countdown rather than a made-up one.
    if (!elapsed) return;
    if (*elapsed > static_cast<long long>(kMissionPeriod)) DailyMissionManager::makeNextDayDue();
    const long long remaining = static_cast<long long>(kMissionPeriod) - *elapsed;
    m_fCountdown = static_cast<float>(remaining);
    if (*elapsed != 0 && remaining >= 0) UpdateTimer(remaining);
}

std::string DailyMissionPopUp::formatCountdown(const std::string& prefix, long long remaining) {
    return engine::formatString("%s : %02lld:%02lld:%02lld", prefix.c_str(), remaining / 3600, (remaining / 60) % 60,
                                remaining % 60);
}

void DailyMissionPopUp::UpdateTimer(long long remaining) {
    if (!m_pTimerLabel) return;
    m_pTimerLabel->setString(formatCountdown(m_strTimerPrefix, remaining));
    m_pTimerLabel->setVisible(true);
}
