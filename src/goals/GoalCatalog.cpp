/*
 * Holds the fixed tables of achievements and missions and answers lookups in them. A goal's full
 * name leads to its number and its key tag, and the key tag leads to an icon path. Achievements
 * and missions are searched separately, so the same number can stand for a different goal in each.
 * The tables are constant and the functions keep no state.
 */
#include "goals/GoalCatalog.h"

namespace {
// The name doubles as the lookup key, so changing its text means changing it wherever it is passed
// in. Several goals may share a key tag, as the two hint achievements 6 and 7 do, while numbers
// are unique within a table.
struct NamedGoal {
    const char* name;
    const char* keyTag;
    int number;
};

const NamedGoal kAchievements[] = {
    {"Get 30 GOOD combos", "good", 1},
    {"Get 30 GREAT combos", "great", 2},
    {"Get 30 Amazing combos", "amazing", 3},
    {"Get 30 Awesome combos", "awesome", 4},
    {"Spell 100 words", "words", 5},
    {"Use Hint for 25 times", "hints", 6},
    {"Use Hint option for 50 times", "hints", 7},
    {"Use letter(A) count option for 25 times", "Letter_A", 8},
    {"Use letter(A) count option for 50 times", "Letter_A", 9},
    {"Collect the Gift box items of level map for 10 times", "giftbox", 10},
    {"Collect the Gift box items of level map for 25 times", "giftbox", 11},
    {"Collect daily Bonus for continuous 15 days", "dailybonus", 12},
    {"Collect daily Bonus for 50 times", "dailybonus", 13},
    {"Clear any 50 levels without misspelling", "misspell", 14},
    {"Collect 25 Bonus word", "bonusword", 15},
    {"Collect 50 Bonus word", "bonusword", 16},
    {"Complete all levels of India", "Indialevel", 17},
    {"Complete all levels of America", "Americalevel", 18},
    {"Complete all levels of Australia", "Australialevel", 19},
    {"Complete all levels of England", "Englandlevel", 20},
    {"Complete all levels of Russia", "Russialevel", 21},
    {"Complete all levels of Indonesia", "Indonesialevel", 22},
    {"Complete all levels of Japan", "Japanlevel", 23},
    {"Complete all levels of Brazil", "Brazillevel", 24},
    {"Complete all levels of France", "Francelevel", 25},
    {"Complete all levels of Canada", "Canadalevel", 26},
    {"Complete all levels of Germany", "Germanylevel", 27},
};

// The numbers are written out and not derived from the position: 9 and 13 are unused, so the row
// after 8 is 10. "Get 25 GOOD combos" (3) and "Get 25 Good combos" (15) differ only in case and
// are separate missions.
const NamedGoal kMissions[] = {
    {"Spell 25 words", "words", 1},
    {"Clear 25 levels", "levels", 2},
    {"Get 25 GOOD combos", "good", 3},
    {"Get 25 GREAT combos", "great", 4},
    {"Spell 50 words", "words", 5},
    {"Use Hint for 10 times", "hints", 6},
    {"Get 25 Amazing combos", "amazing", 7},
    {"Get 25 Awesome combos", "awesome", 8},
    {"Use letter(A) count option for 10 times", "Letter_A", 10},
    {"Collect the Gift box items of level map for 5 times", "giftbox", 11},
    {"Clear any 10 levels without misspelling", "misspell", 12},
    {"Collect 10 Bonus word", "bonusword", 14},
    {"Get 25 Good combos", "good", 15},
};

struct TagIcon {
    const char* keyTag;
    const char* icon;
};

// Covers every key tag of the missions and those of the achievements except the country ones such
// as "Indialevel". "misspell" and "levels" share one image.
const TagIcon kIcons[] = {
    {"good", "Achievement_icons/good.png"},
    {"great", "Achievement_icons/great.png"},
    {"amazing", "Achievement_icons/amazing.png"},
    {"awesome", "Achievement_icons/awesome.png"},
    {"words", "Achievement_icons/words.png"},
    {"hints", "Achievement_icons/hints.png"},
    {"Letter_A", "Achievement_icons/Letter_A.png"},
    {"giftbox", "Achievement_icons/giftbox.png"},
    {"dailybonus", "Achievement_icons/dailybonus.png"},
    {"misspell", "Achievement_icons/levels.png"},
    {"levels", "Achievement_icons/levels.png"},
    {"bonusword", "Achievement_icons/bonusword.png"},
};

// The array is taken by reference so that its length N is deduced and a row added to a table is
// searched without further changes. The comparison is exact, including case, and the first match
// wins. The result points into the constant table and is null for an unknown name.
template <size_t N> const NamedGoal* findGoal(const NamedGoal (&table)[N], const std::string& name) {
    for (const NamedGoal& goal : table) {
        if (name == goal.name) return &goal;
    }
    return nullptr;
}
} // namespace

int GoalCatalog::getAchievementNum(const std::string& name) {
    const NamedGoal* goal = findGoal(kAchievements, name);
    // No achievement has number 0, so 0 tells the caller that the name is unknown. getMissionNum
    // keeps the same rule.
    return goal ? goal->number : 0;
}

std::string GoalCatalog::getAchievementKeyTag(const std::string& name) {
    const NamedGoal* goal = findGoal(kAchievements, name);
    // An unknown name gives an empty tag, which getIconForKeyTag would answer with its default
    // icon.
    return goal ? goal->keyTag : "";
}

int GoalCatalog::getMissionNum(const std::string& name) {
    const NamedGoal* goal = findGoal(kMissions, name);
    return goal ? goal->number : 0;
}

std::string GoalCatalog::getMissionKeyTag(const std::string& name) {
    const NamedGoal* goal = findGoal(kMissions, name);
    return goal ? goal->keyTag : "";
}

std::string GoalCatalog::getIconForKeyTag(const std::string& keyTag) {
    for (const TagIcon& entry : kIcons) {
        if (keyTag == entry.keyTag) return entry.icon;
    }
    // The country tags end up here: "Japanlevel" matches no row and gets the common image. So does
    // a mistyped tag, which therefore shows as a wrong icon and not as an error.
    return "Achievement_icons/clear_country.png";
}
