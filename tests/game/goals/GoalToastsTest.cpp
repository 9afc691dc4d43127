/*
 * Checks the cards that announce a completed achievement or daily mission. A toast is either
 * created straight from a goal name, to test its number, icon and texts, or found on the running
 * scene after the goal managers have seen a goal reach its target. The fixture gives the managers
 * small goal files and an empty scene to put toasts on. Movement is tested by stepping virtual
 * frames, so no test waits in real time.
 */
#include "GoalFixtures.h"
#include "GoalsTestEnv.h"

#include "goals/AchievementManager.h"
#include "goals/AchievementToasts.h"
#include "goals/DailyMissionManager.h"
#include "goals/DailyMissionToasts.h"
#include "goals/GoalCatalog.h"
#include "localisation/LanguageTranslator.h"

#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Looks at direct children only, in the order getChildren gives them, and returns null when none
// has the type. The pointer is borrowed from the parent, so it must not be used once the node may
// have been removed.
template <typename T> T* firstChildOfType(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) return typed;
    }
    return nullptr;
}

// Keeps child order, so a test can compare title and description by position. Children that are
// not labels, and labels deeper in the tree, are left out.
std::vector<std::string> labelTexts(engine::Node* parent) {
    std::vector<std::string> texts;
    for (engine::Node* child : parent->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    }
    return texts;
}

std::string translated(const std::string& tag) {
    return LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag);
}

class GoalToastsTest : public ::testing::Test {
protected:
    // The files have to be in place before a manager loads its goals. The env member is built
    // before SetUp runs, so the asset folder already exists here.
    void SetUp() override {
        env.writeAsset(AchievementManager::kFileName, kAchievementsFixture);
        env.writeAsset(DailyMissionManager::kFileName, kMissionsFixture);
        scene = GoalsTestEnv::runScene();
    }

    GoalsTestEnv env;
    engine::Scene* scene = nullptr;
};

TEST_F(GoalToastsTest, NamesPickNumberAndIcon) {
    // The number also picks the description tag, so 5 leads to "Achievement5". A name unknown to
    // that kind of toast gives 0 and the clear_country icon: "Spell 25 words" is 1 as a mission
    // but 0 as an achievement.
    const struct {
        bool achievement;
        const char* name;
        int number;
        const char* icon;
    } cases[] = {
        {true, "Spell 100 words", 5, "Achievement_icons/words.png"},
        {true, "Clear any 50 levels without misspelling", 14, "Achievement_icons/levels.png"},
        {true, "Complete all levels of Japan", 23, "Achievement_icons/clear_country.png"},
        {true, "Spell 25 words", 0, "Achievement_icons/clear_country.png"},
        {false, "Spell 25 words", 1, "Achievement_icons/words.png"},
        {false, "Use letter(A) count option for 10 times", 10, "Achievement_icons/Letter_A.png"},
        {false, "Get 25 Good combos", 15, "Achievement_icons/good.png"},
        {false, "Clear 25 levels", 2, "Achievement_icons/levels.png"},
        {false, "Spell 100 words", 0, "Achievement_icons/clear_country.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GoalToast* toast = c.achievement ? static_cast<GoalToast*>(AchievementToasts::create(c.name))
                                         : static_cast<GoalToast*>(DailyMissionToasts::create(c.name));
        EXPECT_EQ(toast->m_iNumber, c.number);
        EXPECT_EQ(toast->m_strIconPath, c.icon);
        const std::string description = (c.achievement ? "Achievement" : "Mission") + std::to_string(c.number);
        const std::string title = c.achievement ? "AchievementComplete" : "MissionComplete";
        EXPECT_EQ(labelTexts(toast->m_toastBg), (std::vector<std::string>{translated(title), translated(description)}));
    }
}

TEST_F(GoalToastsTest, OneEventCompletingBothGoalsStacksTheAchievementToastAboveTheMissionToast) {
    DailyMissionManager::getInstance()->LoadDailyMissionsJson();
    // With the fixture's targets, the second round completes the mission that needs 2 words, and
    // the third completes both the mission and the achievement that need 3. No frames run in
    // between, so the earlier toast is still there to be counted.
    for (int i = 0; i < 3; ++i) {
        AchievementManager::getInstance()->OnAchievementUpdate("words", 1);
        AchievementManager::getInstance()->CheckAllAchievementsComplete();
        DailyMissionManager::getInstance()->OnDailyMissionUpdate("words", 1);
        DailyMissionManager::getInstance()->CheckAllDailyMissionsComplete();
    }
    auto* achievement = firstChildOfType<AchievementToasts>(scene);
    auto* mission = firstChildOfType<DailyMissionToasts>(scene);
    ASSERT_NE(achievement, nullptr);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(achievement->getLocalZOrder(), 4);
    EXPECT_EQ(mission->getLocalZOrder(), 3);
    EXPECT_EQ(countChildrenOfType<DailyMissionToasts>(scene), 2) << "both word missions completed";
}

TEST_F(GoalToastsTest, CardDropsInStaysTwoSecondsLeavesAndIsRemoved) {
    AchievementManager::getInstance()->CheckAndUnlockAchievement("Spell 100 words");
    auto* toast = firstChildOfType<AchievementToasts>(scene);
    ASSERT_NE(toast, nullptr);
    engine::Sprite* card = toast->m_toastBg;
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    const float height = card->getBoundingBox().size.height;
    ASSERT_GT(height, 0.0f) << "the card picture is loaded";
    EXPECT_FLOAT_EQ(card->getPositionX(), safe.getMidX());
    EXPECT_FLOAT_EQ(card->getPositionY(), safe.getMaxY() + 100) << "starts out of sight";
    // The card drops by its height plus 50 from its start. With a safe area top of 1000 and a
    // height of 200, it would go from 1100 to 850.
    const float shown = safe.getMaxY() + 100 - height - 50;

    // The steps are 15, 18, 114 and 39 frames, so the card is looked at about 0.25, 0.55, 2.45 and
    // 3.1 seconds after the unlock.
    GoalsTestEnv::advanceFrames(0.25);
    EXPECT_GT(card->getPositionY(), shown) << "still on its way in";
    GoalsTestEnv::advanceFrames(0.3);
    EXPECT_NEAR(card->getPositionY(), shown, 0.01f);
    GoalsTestEnv::advanceFrames(1.9);
    EXPECT_NEAR(card->getPositionY(), shown, 0.01f) << "stays for two seconds";
    EXPECT_EQ(countChildrenOfType<AchievementToasts>(scene), 1);

    // Holds a reference of its own, so that the card's last position can still be read after the
    // toast has left the scene.
    engine::RefPtr<engine::Sprite> keep(card);
    GoalsTestEnv::advanceFrames(0.65);
    EXPECT_EQ(countChildrenOfType<AchievementToasts>(scene), 0) << "gone once out of sight";
    EXPECT_NEAR(keep->getPositionY(), safe.getMaxY() + 100 + height, 0.01f) << "left upwards";
}
} // namespace
