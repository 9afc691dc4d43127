#pragma once

#include <string>

/// The fixed names of the achievements and daily missions with their numbers (which pick the localized
/// description "Achievement%d" / "Mission%d") and key tags, and the icon shown for a key tag.
class GoalCatalog {
public:
    /// Returns the achievement's number (1 to 27) for its exact name, or 0 when the name is not one of them.
    static int getAchievementNum(const std::string& name);
    /// Returns the key tag of the named achievement, or empty.
    static std::string getAchievementKeyTag(const std::string& name);
    /// Returns the description number of the named mission (first occurrence of a repeated name), or 0.
    static int getMissionNum(const std::string& name);
    /// Returns the key tag of the named mission, or empty.
    static std::string getMissionKeyTag(const std::string& name);
    /// Returns the icon picture of a key tag; tags outside the list (the country tags) get the country icon.
    static std::string getIconForKeyTag(const std::string& keyTag);
};
