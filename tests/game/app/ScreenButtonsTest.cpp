/*
 * Opens pop-ups from the main menu and the level map by calling the button callbacks directly,
 * then checks the type the pop-up manager reports. Each pop-up in the loops is closed before the
 * next is opened, so one case can't satisfy another. On the main menu the buttons must also go off
 * while a pop-up is up and come back after it closes.
 */
#include "AppTestEnv.h"

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "popups/MenuLayer.h"
#include "popups/PopUp.h"
#include "popups/PopUpManager.h"
#include "world/LevelLayer.h"
#include "world/LevelOpener.h"

#include "engine/base/Director.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

namespace {
engine::Director* director() { return engine::Director::getInstance(); }

// A real launch up to the main menu; each button's pop-up is opened and closed as a player would.
class ScreenButtonsTest : public ::testing::Test {
protected:
    AppTestEnv env;
    AppDelegate app;

    void SetUp() override {
        ASSERT_NE(AppTestEnv::launchToMainMenu(app), nullptr);
    }

    MenuLayer* menu() const {
        auto* scene = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
        return scene ? scene->getMenuLayer() : nullptr;
    }
    // Accepts that nothing is shown, so it also serves to clear a screen in an unknown state. The
    // type is read only after a second of frames, and a failure is reported without stopping the
    // remaining cases.
    static void closeShown(PopUpManager* manager) {
        if (PopUp* shown = manager->getPopUp()) shown->closeWithResult("close");
        AppTestEnv::advance(1.0);
        EXPECT_EQ(manager->getPopUpType(), POPUP_NONE);
    }
};

TEST_F(ScreenButtonsTest, MenuButtonsOpenTheirPopUps) {
    struct Case {
        void (MenuLayer::*press)(engine::Ref*);
        PopUpType opens;
    };
    const Case cases[] = {{&MenuLayer::settingsBtnCallback, POPUP_SETTINGS},
                          {&MenuLayer::achievementBtnCallback, POPUP_ACHIEVEMENT},
                          {&MenuLayer::dailyEventBtnCallback, POPUP_DAILY_MISSION},
                          {&MenuLayer::rateButtonCallBack, POPUP_RATE}};
    PopUpManager* manager = menu()->getPopUpManager();
    for (const Case& c : cases) {
        (menu()->*c.press)(nullptr);
        // No frame has run since the press, so the callback itself must have set the type and
        // switched the buttons off.
        EXPECT_EQ(manager->getPopUpType(), c.opens);
        EXPECT_FALSE(menu()->areButtonsEnabled()) << c.opens;
        closeShown(manager);
        EXPECT_TRUE(menu()->areButtonsEnabled()) << c.opens;
    }
    // The loop has closed its last pop-up, so the key finds none open and has to bring up the exit
    // question.
    manager->OnKeyButtonPressed();
    EXPECT_EQ(manager->getPopUpType(), POPUP_EXIT) << "the back key asks before leaving";
}

TEST_F(ScreenButtonsTest, LevelMapButtonsOpenTheirPopUps) {
    prepareCurrentCountry();
    director()->replaceScene(LevelScene::create());
    AppTestEnv::advance(2.0);
    auto* scene = dynamic_cast<LevelScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    LevelLayer* map = scene->getLevelLayer();
    PopUpManager* manager = map->getPopUpManager();
    // Clears whatever the map has put up by itself during those two seconds, so the types checked
    // below come from the presses.
    closeShown(manager);
    struct Case {
        void (LevelLayer::*press)(engine::Ref*);
        PopUpType opens;
    };
    for (const Case& c : {Case{&LevelLayer::settingsBtnCallback, POPUP_SETTINGS},
                          Case{&LevelLayer::achievementBtnCallback, POPUP_ACHIEVEMENT}}) {
        (map->*c.press)(nullptr);
        EXPECT_EQ(manager->getPopUpType(), c.opens);
        closeShown(manager);
    }
    map->showRatePopUp();
    EXPECT_EQ(manager->getPopUpType(), POPUP_RATE);
}

} // namespace
