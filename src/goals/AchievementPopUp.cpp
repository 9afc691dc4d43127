#include "goals/AchievementPopUp.h"

#include "app/GameController.h"
#include "goals/AchievementManager.h"
#include "goals/GoalCatalog.h"
#include "goals/GoalRows.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "popups/CoinFlight.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpFrame.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;

namespace {
AchievementManager* achievements() { return AchievementManager::getInstance(); }
} // namespace

AchievementPopUp::AchievementPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const PopUpFrame frame = buildPopUpFrame(this, "Achievements", 60.0f);
    m_bgRect = frame.bgRect;
    float listTop = frame.headerBottom - 10.0f;
    if (auto* bar = addSpriteAt(this, "Progress_barBg.png", Vec2(0.0f, listTop - 36.0f), 2)) {
        // The bar grows with larger text: the count it shows is written on it.
        bar->setScaleY(0.75f * ComfortSettings::getTextScale());
        m_pHeaderLabel = createLangTextLabel(getHeaderText(), 26.0f, false, true);
        centreLabel(m_pHeaderLabel);
        // Marks above and below a line (Odia's) reach past its box: room for them inside the bar, which grows
        // round a count kept at the legible size.
        fitLabel(m_pHeaderLabel, bar->getContentSize().width - 40.0f, bar->getBoundingBox().size.height - 12.0f);
        const float needed = m_pHeaderLabel ? m_pHeaderLabel->getBoundingBox().size.height + 24.0f : 0.0f;
        if (needed > bar->getBoundingBox().size.height && bar->getContentSize().height > 0.0f)
            bar->setScaleY(needed / bar->getContentSize().height);
        bar->setPositionY(listTop - bar->getBoundingBox().size.height / 2 - 12.0f);
        listTop = bar->getBoundingBox().getMinY() - 10.0f;
        if (m_pHeaderLabel) {
            m_pHeaderLabel->setPosition(bar->getPosition());
            addChild(m_pHeaderLabel, 3);
        }
    }
    const float rowWidth = m_bgRect.size.width - 70.0f;
    std::vector<std::string> descriptions;
    for (const AchievementObserver* goal : achievements()->GetAchievements())
        descriptions.push_back(getDescription(*goal));
    const float rowHeight = getGoalRowHeight(rowWidth, descriptions);
    const float listBottom = m_bgRect.getMinY() + 60.0f;
    const int count = static_cast<int>(achievements()->GetAchievements().size());
    m_pScrollView = makeGoalScrollView(this, Vec2(-rowWidth / 2, listBottom),
                                       engine::Size(rowWidth, listTop - listBottom), count, rowHeight);
    m_claimButtons.assign(static_cast<size_t>(count), nullptr);
    createRows(rowWidth, rowHeight);
    m_pCloseBtn = addCloseButton(addPopUpMenu(this, 4), m_bgRect, [this](engine::Ref* sender) { OnButtonPressed(sender); });
}

AchievementPopUp::~AchievementPopUp() = default;

std::string AchievementPopUp::getDescription(const AchievementObserver& goal) {
    return LanguageTranslator::getInstance()->getTranslatorStringWithTag(
        engine::formatString("Achievement%d", getAchievementNum(goal.m_strName)));
}

int AchievementPopUp::getAchievementNum(const std::string& name) { return GoalCatalog::getAchievementNum(name); }

std::string AchievementPopUp::getHeaderText() const {
    const std::string completed = LanguageTranslator::getInstance()->getTranslatorStringWithTag("Completed");
    return engine::formatString("%s : %d/%d", completed.c_str(), achievements()->getCompletedAchievementsCount(),
                                static_cast<int>(achievements()->GetAchievements().size()));
}

void AchievementPopUp::createRows(float rowWidth, float rowHeight) {
    const int count = static_cast<int>(m_claimButtons.size());
    const std::vector<AchievementObserver*> goals = achievements()->GetAchievements();
    int slot = 0;
    // What can be claimed now comes first, then what is still under way, then what was claimed.
    for (bool claimable : {true, false})
        for (int i = 0; i < count; ++i)
            if (!achievements()->checkIsAchievementClaimed(i) && goals[size_t(i)]->ConditionSatisfied() == claimable)
                addRow(i, rowWidth, rowHeight, slot++);
    createClaimedItemsAtlast(rowWidth, rowHeight, slot);
}

void AchievementPopUp::createClaimedItemsAtlast(float rowWidth, float rowHeight, int& slot) {
    const int count = static_cast<int>(m_claimButtons.size());
    for (int i = 0; i < count; ++i)
        if (achievements()->checkIsAchievementClaimed(i)) addRow(i, rowWidth, rowHeight, slot++);
}

void AchievementPopUp::addRow(int index, float rowWidth, float rowHeight, int slot) {
    const AchievementObserver* goal = achievements()->GetAchievements()[static_cast<size_t>(index)];
    GoalRowContent content = makeGoalRowContent(*goal, index, getDescription(*goal), goal->m_iReward);
    content.iconPath = GoalCatalog::getIconForKeyTag(goal->m_strKeyTag);
    GoalRow row = makeGoalRow(content, rowWidth, rowHeight, [this](engine::Ref* sender) { claimButtonCallBack(sender); });
    row.row->setPosition(0.0f, getGoalRowY(m_pScrollView, slot, rowHeight));
    m_pScrollView->addChild(row.row);
    m_claimButtons[static_cast<size_t>(index)] = row.claimButton;
    m_rowOrder.push_back(index);
}

engine::MenuItemSprite* AchievementPopUp::getClaimButton(int index) const {
    return index >= 0 && index < static_cast<int>(m_claimButtons.size()) ? m_claimButtons[static_cast<size_t>(index)]
                                                                           : nullptr;
}

void AchievementPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    if (isCloseTag(sender)) closeWithResult("close");
}

void AchievementPopUp::claimButtonCallBack(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
    AchievementObserver* goal = findClaimableGoal(sender, achievements()->GetAchievements());
    if (!button || !goal) return;
    achievements()->updateAchievementClaimed(button->getTag());
    markGoalClaimed(button);
    payCoins(goal->m_iReward);
    coinAddAnimation(getPositionIn(this, button));
}

void AchievementPopUp::coinAddAnimation(const Vec2& start) {
    if (m_pCloseBtn) m_pCloseBtn->setEnabled(false);
    if (m_pScrollView) m_pScrollView->setTouchEnabled(false);
    ++m_iCoinsFlying;
    const float seconds = runCoinFlight(this, start, convertToNodeSpace(getCoinCounterPoint()));
    // The close button and the list come back once the last coin of the last claim has arrived.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds + 0.3f), engine::CallFunc::create([this] {
                                           if (--m_iCoinsFlying > 0) return;
                                           if (m_pCloseBtn) m_pCloseBtn->setEnabled(true);
                                           if (m_pScrollView) m_pScrollView->setTouchEnabled(true);
                                       })));
}
