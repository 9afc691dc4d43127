/*
 * Checks how a single goal is read from JSON, written back and counted. readText fills a
 * GoalElement and returns false when the text cannot be used, while toText writes the members in
 * one fixed order. addGoalCount adds to a count and keeps the result from 0 to INT_MAX. The tests
 * work on local elements and literals, so they need no fixture and no files.
 */
#include "goals/GoalElement.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {
// Serves as input and as expected output, so its member order and its lack of blanks are part of
// what is checked.
const char* const kComplete =
    R"({"Name":"Spell 100 words","CurrCount":7,"KeyTag":"words","Target":100,"Reward":60,"RewardClaimed":false,"Status":true})";

TEST(GoalElementTest, CompleteElementReadsAndWritesBackInFileOrder) {
    GoalElement element;
    ASSERT_TRUE(element.readText(kComplete));
    EXPECT_EQ(element.name, "Spell 100 words");
    EXPECT_EQ(element.keyTag, "words");
    EXPECT_EQ(element.currCount, 7);
    EXPECT_EQ(element.target, 100);
    EXPECT_EQ(element.reward, 60);
    EXPECT_FALSE(element.rewardClaimed);
    EXPECT_TRUE(element.status);
    EXPECT_EQ(element.toText(), kComplete);

    // Members in another order, with blanks, still read; the text written is always in file order.
    GoalElement shuffled;
    ASSERT_TRUE(shuffled.readText(R"({ "Status": true, "Reward": 60, "RewardClaimed": false, "Target": 100,
        "KeyTag": "words", "CurrCount": 7, "Name": "Spell 100 words" })"));
    EXPECT_EQ(shuffled.toText(), kComplete);
}

TEST(GoalElementTest, OnlyTheJsonValueTrueCountsAsTrue) {
    // A flag of the wrong type does not spoil the element: it is accepted and the flag reads as
    // false. A flag that is absent is different, and the next test expects a refusal for it.
    const char* cases[] = {R"(1)", R"("true")", R"(null)", R"({})", R"([true])", R"(false)"};
    for (const char* value : cases) {
        GoalElement element;
        const std::string text = std::string(R"({"Name":"n","CurrCount":0,"KeyTag":"t","Target":1,"Reward":0,)") +
                                 R"("RewardClaimed":)" + value + R"(,"Status":)" + value + "}";
        EXPECT_TRUE(element.readText(text)) << value;
        EXPECT_FALSE(element.rewardClaimed) << value;
        EXPECT_FALSE(element.status) << value;
    }
}

TEST(GoalElementTest, ElementsThatCannotBeUsedAreRefused) {
    // Has no braces and leaves out the three numbers, so a case built on it adds them and gets
    // just one of them wrong.
    const std::string base = R"("Name":"n","KeyTag":"t","RewardClaimed":false,"Status":false)";
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"missing count", "{" + base + R"(,"Target":5,"Reward":1})"},
        {"missing name", R"({"KeyTag":"t","CurrCount":0,"Target":5,"Reward":1,"RewardClaimed":false,"Status":false})"},
        {"missing status", R"({"Name":"n","KeyTag":"t","CurrCount":0,"Target":5,"Reward":1,"RewardClaimed":false})"},
        {"name a number",
         R"({"Name":5,"KeyTag":"t","CurrCount":0,"Target":5,"Reward":1,"RewardClaimed":false,"Status":false})"},
        {"count as text", "{" + base + R"(,"CurrCount":"3","Target":5,"Reward":1})"},
        {"fractional count", "{" + base + R"(,"CurrCount":2.5,"Target":5,"Reward":1})"},
        {"count beyond int", "{" + base + R"(,"CurrCount":99999999999,"Target":5,"Reward":1})"},
        {"negative count", "{" + base + R"(,"CurrCount":-1,"Target":5,"Reward":1})"},
        {"negative target", "{" + base + R"(,"CurrCount":0,"Target":-5,"Reward":1})"},
        {"zero target", "{" + base + R"(,"CurrCount":0,"Target":0,"Reward":1})"},
        {"negative reward", "{" + base + R"(,"CurrCount":0,"Target":5,"Reward":-100})"},
        {"not an object", R"(["n","t",0,5,1,false,false])"},
        {"truncated", R"({"Name":"n","KeyTag":"t","CurrCount":0,"Tar)"},
    };
    for (const auto& c : cases) {
        GoalElement element;
        EXPECT_FALSE(element.readText(c.text)) << c.why;
    }
    // The largest int is still accepted for all three numbers, so the refusal of 99999999999 above
    // is about range and not about large values.
    GoalElement largest;
    EXPECT_TRUE(largest.readText("{" + base + R"(,"CurrCount":2147483647,"Target":2147483647,"Reward":2147483647})"));
}

TEST(GoalElementTest, CountsStayWithinIntWhateverIsAdded) {
    EXPECT_EQ(addGoalCount(3, 1), 4);
    // A plain INT_MAX + 1 would be signed overflow, which is undefined, so the sum has to be
    // limited without first being formed in an int.
    EXPECT_EQ(addGoalCount(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(addGoalCount(INT_MAX - 1, INT_MAX), INT_MAX);
    // 2 - 5 would be -3 and is raised to 0, which keeps the count one that readText accepts.
    EXPECT_EQ(addGoalCount(2, -5), 0);
    EXPECT_EQ(addGoalCount(0, INT_MIN), 0);
}
} // namespace
