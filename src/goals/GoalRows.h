#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Layout;
class MenuItemSprite;
class Node;
class Ref;
class ScrollView;
} // namespace engine
class GoalProgress;

/// What one row of the achievement or mission list shows.
struct GoalRowContent {
    /// Position in the engine's list; the claim button carries it as its tag.
    int index = 0;
    std::string iconPath;
    std::string description;
    /// The reward as shown on the row's coin badge.
    int shownReward = 0;
    bool completed = false;
    bool claimed = false;
    int count = 0;
    int target = 1;
};

/// A built row and the parts the pop-ups touch afterwards.
struct GoalRow {
    engine::Layout* row = nullptr;
    /// The claim button (completed goals only), else null.
    engine::MenuItemSprite* claimButton = nullptr;
    /// The "n/target" label (goals not completed), else null.
    engine::Label* countLabel = nullptr;
    /// The fill percentage of the bar (0 when there is no bar).
    float fillPercent = 0.0f;
    /// The height the row needs for its description to fit legibly (at least the height it was built at).
    float neededHeight = 0.0f;
};

/// Fills `content` from a goal of either engine.
GoalRowContent makeGoalRowContent(const GoalProgress& goal, int index, const std::string& description, int shownReward);

/// Returns the row height for rows `width` wide.
float getGoalRowHeight(float width);

/// Returns the height rows `width` wide share so that each of `descriptions` fits legibly (at least the plain one).
float getGoalRowHeight(float width, const std::vector<std::string>& descriptions);

/// Builds a row `width` wide and `height` high: icon disc, description, coin badge, and either the claim button ("Claim", or the
/// greyed "Claimed") or the progress bar with "n/target".
GoalRow makeGoalRow(const GoalRowContent& content, float width, float height,
                    const std::function<void(engine::Ref*)>& claim);

/// Marks a claim button claimed: greyed, disabled, its label reading the localized "Claimed".
void markGoalClaimed(engine::MenuItemSprite* button);

/// Returns the tag of `sender`, -1 when it is no node.
int getSenderTag(engine::Ref* sender);

/// Returns the goal of `goals` whose index is `sender`'s tag when its reward can be claimed now (completed and
/// not claimed yet), else null: a claim pays once however often its button is pressed.
template <typename Goal> Goal* findClaimableGoal(engine::Ref* sender, const std::vector<Goal*>& goals) {
    const int index = getSenderTag(sender);
    if (index < 0 || index >= static_cast<int>(goals.size())) return nullptr;
    Goal* goal = goals[static_cast<size_t>(index)];
    return !goal->m_bRewardClaimed && goal->IsCompleted() ? goal : nullptr;
}
/// Returns a vertical scroll view without bounce or scroll bar, `size` big, at `origin` of `parent`, holding
/// `rowCount` rows of `rowHeight` 10 apart; place rows with getGoalRowY.
engine::ScrollView* makeGoalScrollView(engine::Node* parent, const engine::Vec2& origin, const engine::Size& size,
                                       int rowCount, float rowHeight);
/// Returns the y of row `slot` (0 at the top) in the scroll view's content.
float getGoalRowY(const engine::ScrollView* view, int slot, float rowHeight);
