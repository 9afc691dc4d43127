/*
 * Works the learner's switches on a real settings pop-up and compares the off mark, the stored
 * preference and what a newly built pop-up shows. Each table row joins a button's label, its
 * preference key and its handler, which is called directly instead of by a tap.
 */
#include "WorldTestEnv.h"

#include "localisation/Romaniser.h"
#include "localisation/WordSpeaker.h"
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
        // These switches are static and outlast the test, so both are turned off again for later
        // ones.
        Romaniser::setShown(false);
        WordSpeaker::setSayFoundOn(false);
        engine::Director::destroyInstance();
    }

    // Earlier pop-ups stay in the scene, which owns them, so several can exist at once.
    SettingPopUp* open() {
        auto* popUp = new SettingPopUp([] {});
        popUp->autorelease();
        scene->addChild(popUp);
        return popUp;
    }

    WorldTestEnv env{true};
    engine::Scene* scene = nullptr;
};

// The learner's switches: each off at first, stored at once and read again by the next pop-up.
TEST_F(SettingSwitchesTest, LearnerSwitchesAreStoredAndShownOnTheNextOpening) {
    struct Case {
        const char* label;
        const char* key;
        void (SettingPopUp::*handler)(engine::Ref*);
    };
    const Case cases[] = {{"Romanised", Romaniser::SHOWN_KEY, &SettingPopUp::romanisedCallBack},
                          {"SayWords", WordSpeaker::SAY_FOUND_KEY, &SettingPopUp::sayWordsCallBack}};
    auto* prefs = engine::Preferences::getInstance();
    for (const Case& c : cases) {
        // Wrapping one side in std::string compares the text of the keys and not their addresses.
        if (c.key == std::string(WordSpeaker::SAY_FOUND_KEY) && !WordSpeaker::isAvailable()) {
            EXPECT_EQ(open()->getButton(c.label), nullptr) << "a build that cannot speak has no switch for it";
            continue;
        }
        SettingPopUp* popUp = open();
        ASSERT_NE(popUp->getButton(c.label), nullptr) << c.label;
        EXPECT_TRUE(popUp->isOffMarkShown(c.label)) << c.label << " is off until asked for";
        (popUp->*c.handler)(popUp->getButton(c.label));
        EXPECT_FALSE(popUp->isOffMarkShown(c.label)) << c.label;
        // Each default is the opposite of the expected value: false here and true in the last
        // check, so a key that was never stored fails both.
        EXPECT_TRUE(prefs->getBoolForKey(c.key, false)) << c.label;
        EXPECT_FALSE(open()->isOffMarkShown(c.label)) << c.label << ": a new pop-up reads the stored switch";
        (popUp->*c.handler)(popUp->getButton(c.label));
        EXPECT_FALSE(prefs->getBoolForKey(c.key, true)) << c.label;
    }
}

} // namespace
