/*
 * Launches the whole game, taps buttons at their place on the screen and checks which scene, coin
 * label or stored value results. The fixture brings the launch to the main menu, and a test goes
 * on only if that menu has its buttons on. Taps enter through the director and then run a second
 * of frames, so what follows sees the scene after its transition has ended.
 */
#include "AppTestEnv.h"

#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "app/CW_LevelScene.h"
#include "app/GameScene.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"
#include "popups/MenuLayer.h"
#include "popups/PopUp.h"
#include "popups/PopUpManager.h"
#include "world/LevelOpener.h"
#include "world/LevelLayer.h"
#include "world/StatsManager.h"

#include <gtest/gtest.h>

namespace {
engine::Director* director() { return engine::Director::getInstance(); }

// A real launch up to the main menu, so the buttons open levels from the game's own data.
class PlayButtonTest : public ::testing::Test {
protected:
    // Declared before the app, so the environment is built first and destroyed last; the delegate
    // never outlives the preferences and host it was launched with.
    AppTestEnv env;
    AppDelegate app;

    void SetUp() override {
        ASSERT_NE(AppTestEnv::launchToMainMenu(app), nullptr);
        ASSERT_TRUE(menu()->areButtonsEnabled());
    }

    // Looks the menu up afresh on each call and gives null once another scene runs, a playing
    // transition included. That makes a non-null result proof that nothing has left the menu.
    MenuLayer* menu() const {
        auto* scene = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
        return scene ? scene->getMenuLayer() : nullptr;
    }
    static void tap(engine::Node* button) {
        // A fatal assertion here leaves only this helper; the calling test carries on without the
        // tap.
        ASSERT_NE(button, nullptr);
        const engine::Rect box = button->getBoundingBox();
        // The bounding box is in the parent's coordinates, so the parent, not the button, has to
        // convert its centre to world space.
        director()->injectTap(button->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
        AppTestEnv::advance(1.0);
    }
    static bool onGameScreen() { return dynamic_cast<GameScene*>(director()->getRunningScene()) != nullptr; }
};

TEST_F(PlayButtonTest, PlayOpensTheCountryPicker) {
    tap(menu()->getPlayButton());
    EXPECT_NE(dynamic_cast<CW_LevelScene*>(director()->getRunningScene()), nullptr);
    EXPECT_TRUE(GameController::getInstance()->getBoolForKey("GAME_ENTER", false));
}

TEST_F(PlayButtonTest, PlayWaitsWhileAPopUpHasTheButtonsOff) {
    menu()->setEnableButtons(false);
    tap(menu()->getPlayButton());
    EXPECT_NE(menu(), nullptr) << "the menu stays";
    menu()->setEnableButtons(true);
    tap(menu()->getPlayButton());
    EXPECT_NE(dynamic_cast<CW_LevelScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(PlayButtonTest, CoinLabelShowsTheBalanceAndTurnsRedAtFiftyOrFewer) {
    menu()->CreateUpdateCoinEvent();
    for (const auto& [coins, red] :
         std::vector<std::pair<int, bool>>{{51, false}, {50, true}, {0, true}, {1500, false}}) {
        me_iCoinCount = coins;
        director()->getEventDispatcher()->dispatchCustomEvent("UpdateCoins");
        engine::Label* label = menu()->getCoinLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), GameController::getInstance()->getCoinsFormat(coins)) << coins;
        // The green channel alone tells the colours apart: 0 when red, 255 otherwise. 51 and 50
        // sit on either side of the limit, and 1500 after 0 checks that the red goes away again.
        EXPECT_EQ(label->getTextColor().g, red ? 0 : 255) << coins;
    }
}

TEST_F(PlayButtonTest, TheCurrentLevelsButtonOpensItsLevel) {
    prepareCurrentCountry();
    director()->replaceScene(LevelScene::create());
    AppTestEnv::advance(0.5);
    auto* map = dynamic_cast<LevelScene*>(director()->getRunningScene());
    ASSERT_NE(map, nullptr);
    LevelLayer* layer = map->getLevelLayer();
    ASSERT_FALSE(layer->getLevelButtons().empty());
    engine::Node* first = layer->getLevelButtons().front();

    layer->setEnableButtons(false);
    tap(first);
    EXPECT_EQ(director()->getRunningScene(), map) << "no level opens while a pop-up has the buttons";
    layer->setEnableButtons(true);
    tap(first);
    EXPECT_TRUE(onGameScreen());
    // The default of -1 keeps a missing entry from passing as level 0.
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("CurrLevel", -1), 0);
}

} // namespace
