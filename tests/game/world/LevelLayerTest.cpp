#include "support/WorldTestEnv.h"

#include "app/CW_LevelScene.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "popups/PopUpManager.h"
#include "world/LevelLayer.h"

#include "engine/base/Director.h"
#include "engine/events/KeyCode.h"

#include <gtest/gtest.h>

namespace {

class LevelLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        m_fScale = 1.0f;
        scene = LevelScene::create();
        director->runWithScene(scene);
        director->stepFrames(1);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    void pressBack() {
        director->injectKey(engine::KeyCode::Back, true);
        director->injectKey(engine::KeyCode::Back, false);
        director->advanceTime(1.0);
    }

    WorldTestEnv env{true};
    engine::Director* director = nullptr;
    LevelScene* scene = nullptr;
};

TEST_F(LevelLayerTest, BackKeyReturnsToTheCountryPicker) {
    ASSERT_NE(scene->getLevelLayer(), nullptr);
    ASSERT_NE(scene->getLevelLayer()->getPopUpManager(), nullptr);
    pressBack();
    EXPECT_NE(dynamic_cast<CW_LevelScene*>(director->getRunningScene()), nullptr);
}

TEST_F(LevelLayerTest, BackKeyWaitsWhileAPopUpIsOpen) {
    auto* manager = scene->getLevelLayer()->getPopUpManager();
    manager->LoadPopUp(POPUP_LEVEL_COMPLETE);
    ASSERT_EQ(manager->getPopUpType(), POPUP_LEVEL_COMPLETE);
    pressBack();
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(manager->getPopUpType(), POPUP_LEVEL_COMPLETE) << "the back key never closes a pop-up";
}

TEST_F(LevelLayerTest, NamesWithoutAPopUpLeaveTheMapUsable) {
    auto* layer = scene->getLevelLayer();
    for (const char* name : {"DailyReward", "Language", "FreeCoins", "Rate", ""}) {
        layer->LoadOtherPopUpWithDelay(0.4f, name);
        director->advanceTime(0.5);
        EXPECT_TRUE(layer->areButtonsEnabled()) << name;
        EXPECT_EQ(layer->getPopUpManager()->getPopUpType(), POPUP_NONE) << name;
    }
}

} // namespace
