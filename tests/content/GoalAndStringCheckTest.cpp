// The goal and string checks must catch files that drift from the fixed lists.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace content {
namespace {

using test::asset;
using test::edited;
using test::mentions;

std::map<std::string, int> shippedCounts() {
    std::map<std::string, int> counts;
    checkPlaceMap(asset("Regions_Data.json"), &counts);
    return counts;
}

TEST(AchievementCheck, CountryTargetsFollowTheMap) {
    auto counts = shippedCounts();
    counts["India"] = 85;
    const Problems p = checkAchievements(asset("AchievementsData.json"), counts);
    EXPECT_TRUE(mentions(p, "achievement 17: target 90, want 85")) << p.text();
}

TEST(AchievementCheck, HarderGoalsPayMoreAndStartFresh) {
    const std::string file = asset("AchievementsData.json");
    const Problems reward = checkAchievements(edited(file, [](auto& d) { d["Achievements"][6]["Reward"] = 10; }), shippedCounts());
    EXPECT_TRUE(mentions(reward, "achievement 7: a harder goal must pay more")) << reward.text();
    const Problems started = checkAchievements(edited(file, [](auto& d) { d["Achievements"][0]["Status"] = true; }), shippedCounts());
    EXPECT_TRUE(mentions(started, "achievement 1: does not start fresh")) << started.text();
    const Problems shape = checkAchievements(edited(file, [](auto& d) { d["Achievements"][2].RemoveMember("KeyTag"); }), shippedCounts());
    EXPECT_TRUE(mentions(shape, "achievement 3: not an element with the seven members")) << shape.text();
}

TEST(MissionCheck, DaysHoldFourMissionsInNumberOrderPaying50) {
    const std::string file = asset("DailyEventsData.json");
    const Problems swapped = checkMissions(edited(file, [](auto& d) { d["Day1"][0].Swap(d["Day1"][1]); }));
    EXPECT_TRUE(mentions(swapped, "Day1 mission 1: name \"Clear 25 levels\", want \"Spell 25 words\"")) << swapped.text();
    const Problems paid = checkMissions(edited(file, [](auto& d) { d["Day3"][1]["Reward"] = 40; }));
    EXPECT_TRUE(mentions(paid, "Day3 mission 10: reward is not 50")) << paid.text();
    const Problems shortDay = checkMissions(edited(file, [](auto& d) { d["Day5"].PopBack(); }));
    EXPECT_TRUE(mentions(shortDay, "Day5 is not an array of four")) << shortDay.text();
}

TEST(StringCheck, CatchesMissingStrayAndBrokenTexts) {
    const std::string en = asset("LocalData/En_LocalizedData.json");
    const std::string ta = asset("LocalData/Tamil_LocalizedData.json");
    const Language& tamil = *findLanguage("ta");
    const Problems missing = checkStrings(en, edited(ta, [](auto& d) { d.RemoveMember("Play"); }), tamil);
    EXPECT_TRUE(mentions(missing, "missing tag \"Play\"")) << missing.text();
    const Problems stray = checkStrings(en, edited(ta, [](auto& d) { d.AddMember("Plya", test::text("x", d), d.GetAllocator()); }), tamil);
    EXPECT_TRUE(mentions(stray, "\"Plya\" is not in the English file")) << stray.text();
    const Problems empty = checkStrings(en, edited(ta, [](auto& d) { d["Next"] = test::text("", d); }), tamil);
    EXPECT_TRUE(mentions(empty, "\"Next\" is not a non-empty string")) << empty.text();
    const std::string enWithCount = edited(en, [](auto& d) { d["Next"] = test::text("Next %d", d); });
    const Problems format = checkStrings(enWithCount, ta, tamil);
    EXPECT_TRUE(mentions(format, "\"Next\" changes the % conversions")) << format.text();
    const Problems english = checkStrings(en, edited(en, [](auto& d) { d.RemoveMember("Mission20"); }), *findLanguage("en"));
    EXPECT_TRUE(mentions(english, "missing tag \"Mission20\"")) << english.text();
}

}  // namespace
}  // namespace content
