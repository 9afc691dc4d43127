#pragma once

#include "popups/PopUp.h"

#include <vector>

namespace engine {
class Label;
class MenuItemSprite;
class ScrollView;
} // namespace engine
class AchievementObserver;

/// Every achievement with its progress, unclaimed ones first; completed ones pay their coins by a claim button.
/// The pop-up stays open after a claim.
class AchievementPopUp : public PopUp {
public:
    /// Builds the list; `closeCallback` is the manager's.
    explicit AchievementPopUp(std::function<void()> closeCallback);
    ~AchievementPopUp() override;

    void OnButtonPressed(engine::Ref* sender) override;
    /// Claims the achievement whose index is the sender's tag: pays once and flies the coins.
    void claimButtonCallBack(engine::Ref* sender);
    /// Flies the coins from `start` (this pop-up's space) to the counter.
    void coinAddAnimation(const engine::Vec2& start);
    /// Returns the achievement's number (the localized description "Achievement%d"), 0 for an unknown name.
    static int getAchievementNum(const std::string& name);
    /// Returns the localized description of `goal`.
    static std::string getDescription(const AchievementObserver& goal);

    /// Returns the achievement indices in the order of the rows, top first.
    const std::vector<int>& getRowOrder() const { return m_rowOrder; }
    /// Returns the text of the header bar ("Completed : 3/27").
    std::string getHeaderText() const;
    /// Returns the claim button of the achievement at `index`, or null when its row has none.
    engine::MenuItemSprite* getClaimButton(int index) const;
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseBtn; }
    engine::ScrollView* getScrollView() const { return m_pScrollView; }

private:
    void createRows(float rowWidth, float rowHeight);
    /// Adds the rows of the claimed achievements after the others.
    void createClaimedItemsAtlast(float rowWidth, float rowHeight, int& slot);
    void addRow(int index, float rowWidth, float rowHeight, int slot);

    engine::Rect m_bgRect;
    engine::Label* m_pHeaderLabel = nullptr;
    engine::ScrollView* m_pScrollView = nullptr;
    engine::MenuItemSprite* m_pCloseBtn = nullptr;
    std::vector<int> m_rowOrder;
    std::vector<engine::MenuItemSprite*> m_claimButtons;
    int m_iCoinsFlying = 0;
};
