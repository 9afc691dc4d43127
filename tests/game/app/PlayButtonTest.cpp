#include "AppTestEnv.h"

#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "app/GameScene.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "popups/MenuLayer.h"
#include "popups/PopUpManager.h"
#include "world/LevelLayer.h"
#include "world/StatsManager.h"

#include <gtest/gtest.h>

namespace {
engine::Director* director() { return engine::Director::getInstance(); }

// A real launch up to the main menu, so the buttons open levels from the game's own data.
class PlayButtonTest : public ::testing::Test {
protected:
    AppTestEnv env;
    AppDelegate app;

    void SetUp() override {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        AppTestEnv::advance(4.0);
        ASSERT_NE(menu(), nullptr);
    }

    MenuLayer* menu() const {
        auto* scene = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
        return scene ? scene->getMenuLayer() : nullptr;
    }
    static void tap(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        const engine::Rect box = button->getBoundingBox();
        director()->injectTap(button->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
        AppTestEnv::advance(1.0);
    }
    static bool onGameScreen() { return dynamic_cast<GameScene*>(director()->getRunningScene()) != nullptr; }
};

TEST_F(PlayButtonTest, PlayOpensTheNextLevel) {
    tap(menu()->getPlayButton());
    ASSERT_TRUE(onGameScreen());
    EXPECT_TRUE(GameController::getInstance()->getBoolForKey("GAME_ENTER", false));
    auto* stats = StatsManager::getInstance();
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("CurrLevel", -1),
              stats->getPlayedLevelCountForCountries(stats->getCurrentCountry()))
        << "the first level not yet completed";
}

TEST_F(PlayButtonTest, PlayWaitsWhileAPopUpHasTheButtonsOff) {
    menu()->setEnableButtons(false);
    tap(menu()->getPlayButton());
    EXPECT_NE(menu(), nullptr) << "the menu stays";
    menu()->setEnableButtons(true);
    tap(menu()->getPlayButton());
    EXPECT_TRUE(onGameScreen());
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
        EXPECT_EQ(label->getTextColor().g, red ? 0 : 255) << coins;
    }
}

TEST_F(PlayButtonTest, TheLevelMapButtonOpensTheNextLevel) {
    director()->replaceScene(LevelScene::create());
    AppTestEnv::advance(0.5);
    auto* map = dynamic_cast<LevelScene*>(director()->getRunningScene());
    ASSERT_NE(map, nullptr);
    LevelLayer* layer = map->getLevelLayer();
    ASSERT_NE(layer->getNextLevelButton(), nullptr);

    layer->setEnableButtons(false);
    tap(layer->getNextLevelButton());
    EXPECT_EQ(director()->getRunningScene(), map) << "no level opens while a pop-up has the buttons";
    layer->setEnableButtons(true);
    tap(layer->getNextLevelButton());
    EXPECT_TRUE(onGameScreen());
}

} // namespace
