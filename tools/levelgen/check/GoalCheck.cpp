/*
 * Compares the achievement and mission assets with lists of goals fixed in the code. Both checks
 * parse the JSON, pick the goal expected at each position and hand the pair to one shared element
 * check, which reports differences and returns the reward. The callers then judge the reward
 * themselves: achievements must pay more as goals of one tag get harder, and missions pay a fixed
 * amount. The achievement check needs the level counts that the place map check fills in, so that
 * check has to run first.
 */
#include <set>

#include "CheckCommon.h"
#include "ContentCheck.h"

namespace content {
namespace {

struct Goal {
    std::string name, tag;
    int target;  // 0: the level count of the country in the tag
};

// The order is part of the rule, as entries are compared by position, and goals that share a tag
// must stand from easier to harder for the reward check. The list is built on the first call, so
// it does not depend on the order in which static objects of other files are set up.
const std::vector<Goal>& achievements() {
    static const std::vector<Goal> kList = [] {
        std::vector<Goal> list{{"Get 30 GOOD combos", "good", 30},
                               {"Get 30 GREAT combos", "great", 30},
                               {"Get 30 Amazing combos", "amazing", 30},
                               {"Get 30 Awesome combos", "awesome", 30},
                               {"Spell 100 words", "words", 100},
                               {"Use Hint for 25 times", "hints", 25},
                               {"Use Hint option for 50 times", "hints", 50},
                               {"Use letter(A) count option for 25 times", "Letter_A", 25},
                               {"Use letter(A) count option for 50 times", "Letter_A", 50},
                               {"Collect the Gift box items of level map for 10 times", "giftbox", 10},
                               {"Collect the Gift box items of level map for 25 times", "giftbox", 25},
                               {"Collect daily Bonus for continuous 15 days", "dailybonus", 15},
                               {"Collect daily Bonus for 50 times", "dailybonus", 50},
                               {"Clear any 50 levels without misspelling", "misspell", 50},
                               {"Collect 25 Bonus word", "bonusword", 25},
                               {"Collect 50 Bonus word", "bonusword", 50}};
        // Adds one goal per country after the sixteen fixed ones, 27 with the eleven countries.
        // "India" gives the tag "Indialevel", and target 0 marks a count to be looked up later.
        for (const std::string& c : baseCountries()) list.push_back({"Complete all levels of " + c, c + "level", 0});
        return list;
    }();
    return kList;
}

// The missions by description number; the numbers not listed repeat an earlier mission.
const std::map<int, Goal>& missions() {
    // Numbers 9, 13 and 16 to 20 are left out on purpose: checkMissions takes a missing number as
    // a repeat. Names must stay distinct, since repeats are found by name; missions 3 and 15
    // differ only in the case of "GOOD".
    static const std::map<int, Goal> kList{
        {1, {"Spell 25 words", "words", 25}},
        {2, {"Clear 25 levels", "levels", 25}},
        {3, {"Get 25 GOOD combos", "good", 25}},
        {4, {"Get 25 GREAT combos", "great", 25}},
        {5, {"Spell 50 words", "words", 50}},
        {6, {"Use Hint for 10 times", "hints", 10}},
        {7, {"Get 25 Amazing combos", "amazing", 25}},
        {8, {"Get 25 Awesome combos", "awesome", 25}},
        {10, {"Use letter(A) count option for 10 times", "Letter_A", 10}},
        {11, {"Collect the Gift box items of level map for 5 times", "giftbox", 5}},
        {12, {"Clear any 10 levels without misspelling", "misspell", 10}},
        {14, {"Collect 10 Bonus word", "bonusword", 10}},
        {15, {"Get 25 Good combos", "good", 25}},
    };
    return kList;
}

// Checks the seven members of one goal element; returns its reward (or -1).
int checkElement(const rapidjson::Value& e, const Goal& want, int target, const std::string& at, Problems& p) {
    // Each member is tested for presence and type before it is read, because RapidJSON's getters
    // require the matching type. Members beyond these seven are not reported.
    const bool shaped = e.IsObject() && e.HasMember("Name") && e["Name"].IsString() && e.HasMember("KeyTag") &&
                        e["KeyTag"].IsString() && e.HasMember("CurrCount") && e["CurrCount"].IsInt() &&
                        e.HasMember("Target") && e["Target"].IsInt() && e.HasMember("Reward") && e["Reward"].IsInt() &&
                        e.HasMember("RewardClaimed") && e["RewardClaimed"].IsBool() && e.HasMember("Status") &&
                        e["Status"].IsBool();
    if (!shaped) {
        p.add(at + ": not an element with the seven members");
        // With -1 the callers' reward rules still work on a plain number, so a malformed mission
        // is also reported for not paying 50.
        return -1;
    }
    if (want.name != e["Name"].GetString()) p.add(at + ": name \"" + e["Name"].GetString() + "\", want \"" + want.name + "\"");
    if (want.tag != e["KeyTag"].GetString()) p.add(at + ": key tag \"" + e["KeyTag"].GetString() + "\", want \"" + want.tag + "\"");
    if (e["Target"].GetInt() != target) p.add(at + ": target " + std::to_string(e["Target"].GetInt()) + ", want " + std::to_string(target));
    // A shipped goal must hold no progress: count 0, reward not claimed, status false.
    if (e["CurrCount"].GetInt() != 0 || e["RewardClaimed"].GetBool() || e["Status"].GetBool()) p.add(at + ": does not start fresh");
    if (e["Reward"].GetInt() <= 0) p.add(at + ": reward is not positive");
    return e["Reward"].GetInt();
}

}  // namespace

Problems checkAchievements(const std::string& json, const std::map<std::string, int>& levelCounts) {
    Problems p;
    rapidjson::Document doc;
    if (!parseJson(json, doc) || !doc.IsObject() || !doc.HasMember("Achievements") || !doc["Achievements"].IsArray()) {
        p.add("achievements: no \"Achievements\" array");
        return p;
    }
    const auto& list = doc["Achievements"];
    // A wrong length is reported but does not stop the check. The loop below runs to the end of
    // the shorter list, so the entries present are still compared.
    if (list.Size() != achievements().size()) p.add("achievements: " + std::to_string(list.Size()) + " entries, want 27");
    std::map<std::string, std::pair<int, int>> lastOfTag;  // tag -> target, reward of the previous goal
    for (rapidjson::SizeType i = 0; i < list.Size() && i < achievements().size(); ++i) {
        const Goal& g = achievements()[i];
        int target = g.target;
        if (target == 0) {
            // Cuts the five letters of "level" off the tag to get the country back, "Indialevel"
            // to "India". Any new goal with target 0 needs a tag of this form.
            auto c = levelCounts.find(g.tag.substr(0, g.tag.size() - 5));
            // A country without a level count gets -1, so an ordinary target in the file is
            // reported as a mismatch.
            target = c == levelCounts.end() ? -1 : c->second;
        }
        const std::string at = "achievement " + std::to_string(i + 1);
        const int reward = checkElement(list[i], g, target, at, p);
        auto prev = lastOfTag.find(g.tag);
        // Compares with the nearest earlier goal of the same tag: the hint goal for 50 must pay
        // more than the one for 25. Equal rewards are a problem too. Country tags occur once each
        // and never get here with an earlier goal.
        if (prev != lastOfTag.end() && reward <= prev->second.second) p.add(at + ": a harder goal must pay more");
        lastOfTag[g.tag] = {target, reward};
    }
    return p;
}

Problems checkMissions(const std::string& json) {
    Problems p;
    rapidjson::Document doc;
    if (!parseJson(json, doc) || !doc.IsObject()) {
        p.add("missions: not a JSON object");
        return p;
    }
    // Missions are numbered through all the days: Day1 holds 1 to 4, Day2 holds 5 to 8, and Day5
    // ends at 20.
    int number = 0;
    for (int day = 1; day <= 5; ++day) {
        const std::string key = "Day" + std::to_string(day);
        if (!doc.HasMember(key.c_str()) || !doc[key.c_str()].IsArray() || doc[key.c_str()].Size() != 4) {
            p.add("missions: " + key + " is not an array of four");
            // Skips the four numbers of the unusable day, so that the missions of later days are
            // still compared with their own numbers.
            number += 4;
            continue;
        }
        // Starts empty for each day, so a mission may return on another day but not within the
        // same one.
        std::set<std::string> names;
        for (const auto& e : doc[key.c_str()].GetArray()) {
            ++number;
            const std::string at = key + " mission " + std::to_string(number);
            // A missing or non-string name becomes empty, which matches no goal. At a listed
            // number the goal is still found by number, and checkElement then reports the bad
            // shape.
            const std::string name = e.IsObject() && e.HasMember("Name") && e["Name"].IsString() ? e["Name"].GetString() : "";
            // A listed number must hold its own mission; the others repeat one with a lower number.
            const Goal* want = nullptr;
            // Number 5 is listed, so only mission 5 fits, whatever the name says. Number 9 is not,
            // so the name must equal that of a mission from 1 to 8. The pointer stays valid
            // because the map is static.
            for (const auto& [n, g] : missions())
                if ((n == number) || (!missions().count(number) && n < number && g.name == name)) want = &g;
            if (!want) {
                p.add(at + ": \"" + name + "\" does not belong at this number");
                continue;
            }
            if (!names.insert(want->name).second) p.add(at + ": the same mission twice in a day");
            if (checkElement(e, *want, want->target, at, p) != 50) p.add(at + ": reward is not 50");
        }
    }
    return p;
}

}  // namespace content
