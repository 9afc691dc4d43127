#include "WorldTestEnv.h"

#include "localisation/Romaniser.h"
#include "popups/SettingPopUp.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

namespace {

class SettingSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->stepFrames(1);
    }
    void TearDown() override {
        Romaniser::setShown(false);
        engine::Director::destroyInstance();
    }

    SettingPopUp* open() {
        auto* popUp = new SettingPopUp([] {});
        popUp->autorelease();
        scene->addChild(popUp);
        return popUp;
    }

    WorldTestEnv env{true};
    engine::Scene* scene = nullptr;
};

TEST_F(SettingSwitchesTest, RomanisedSwitchIsStoredAndShownOnTheNextOpening) {
    SettingPopUp* popUp = open();
    ASSERT_NE(popUp->getButton("Romanised"), nullptr);
    EXPECT_TRUE(popUp->isOffMarkShown("Romanised")) << "off until asked for";
    popUp->romanisedCallBack(popUp->getButton("Romanised"));
    EXPECT_FALSE(popUp->isOffMarkShown("Romanised"));
    EXPECT_TRUE(engine::Preferences::getInstance()->getBoolForKey(Romaniser::SHOWN_KEY, false));
    EXPECT_FALSE(open()->isOffMarkShown("Romanised")) << "a new pop-up reads the stored switch";
    popUp->romanisedCallBack(popUp->getButton("Romanised"));
    EXPECT_FALSE(Romaniser::isShown());
}

} // namespace
