#pragma once

#include "rapidjson/document.h"

#include <string>

/// The seven members shared by an achievement and a daily mission, as kept in their files.
struct GoalElement {
    std::string name;
    std::string keyTag;
    int currCount = 0;
    int target = 0;
    int reward = 0;
    bool rewardClaimed = false;
    bool status = false;

    /// Copies every member of `value` that is present with a usable value; returns true when all seven were
    /// (a usable element: strings, non-negative counts and rewards, a positive target, all within int).
    bool read(const rapidjson::Value& value);
    /// Reads the element held in JSON `text`; false when it is no object or not complete.
    bool readText(const std::string& text);
    /// Returns the element as a JSON object in the file's member order.
    rapidjson::Value toJson(rapidjson::Document::AllocatorType& allocator) const;
    /// Returns the element as compact JSON text.
    std::string toText() const;
};

/// Parses goal-file text without recursion (a hostile file may nest deeply); false when it is no JSON.
bool parseGoalText(const std::string& text, rapidjson::Document& document);

/// Returns `count` + `n`, kept inside 0 .. INT_MAX so that endless reports cannot overflow.
int addGoalCount(int count, int n);
