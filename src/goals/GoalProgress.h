#pragma once

#include "rapidjson/document.h"

#include <string>

/// What an achievement and a daily mission have in common: the element it was built from, its counts towards
/// the target, and the claim of its reward. The goal screens read the members directly.
class GoalProgress {
public:
    /// Builds the goal from the JSON text of one file element (missing members keep their defaults).
    explicit GoalProgress(const std::string& jsonText);

    /// Returns true when the count reached the target.
    bool ConditionSatisfied() const { return m_iCurrentCount >= m_iTarget; }
    /// Returns the goal as a file element (members in file order).
    rapidjson::Value GetJsonData(rapidjson::Document::AllocatorType& allocator) const;
    /// Marks the reward claimed.
    void updateRewardClaimed() { m_bRewardClaimed = true; }
    /// Returns true when the reward has been claimed.
    bool getIsRewardClaimed() const { return m_bRewardClaimed; }
    /// Does nothing.
    void OnGameOver() {}

    rapidjson::Document m_document;
    std::string m_strKeyTag;
    std::string m_strName;
    bool m_bCompleted = false;
    bool m_bRewardClaimed = false;
    int m_iTarget = 0;
    int m_iCurrentCount = 0;
    int m_iReward = 0;

protected:
    /// Adds `n` to the count when `tag` equals the key tag exactly (same bytes; case matters).
    void addEvents(const std::string& tag, int n);
    /// Marks the goal completed when the count first reaches the target; true only at that moment.
    bool becomesCompleted();
};
