/*
 * Launches the real app on prepared preferences and checks which tutorial holds the main menu,
 * what ends it and what is remembered. launch stores the player's progress, starts the app and
 * runs it for four seconds; closeWhatShows then removes a pop-up that may be in front, and tap and
 * showing drive and read the menu. The director and the preferences are singletons shared by all
 * helpers. The helpers that reach into the menu need a successful launch first, because menu()
 * gives null while no main menu scene is running.
 */
#include "AppTestEnv.h"

#include "app/AppDelegate.h"
#include "app/MainMenuScene.h"
#include "online/FacebookManager.h"
#include "online/SignInPlugin.h"
#include "popups/MenuLayer.h"
#include "popups/PopUp.h"
#include "popups/PopUpManager.h"
#include "popups/TutorialManager.h"

#include "engine/text/Label.h"
#include "engine/base/Director.h"
#include "engine/events/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {
// Fetched anew on each call, because relaunch and the cloud test destroy the director halfway and
// a kept pointer would dangle.
engine::Director* director() { return engine::Director::getInstance(); }
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

class SignedInPlugin : public SignInPlugin {
public:
    bool isLoggedIn() const override { return true; }
};

// A cloud to sign in to, with nobody signed in yet.
class CloudPlugin : public SignInPlugin {
public:
    bool hasService() const override { return true; }
};

// Every label text under `node`.
void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
    // Walks depth first and looks below labels too; the text of the starting node itself is not
    // collected.
    for (const engine::Node* child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) out.push_back(label->getString());
        collectTexts(child, out);
    }
}

// A real launch up to the main menu of a player with `played` English levels behind them.
class MenuTutorialTest : public ::testing::Test {
protected:
    // Declared before app, so it is built first and destroyed last, and the delegate never
    // outlives its environment.
    std::unique_ptr<AppTestEnv> env = std::make_unique<AppTestEnv>();
    std::unique_ptr<AppDelegate> app;

    void launch(int played) {
        // The preferences must be in place before the app starts, since the start-up decides from
        // them what the menu shows.
        prefs()->setBoolForKey("FIRST_LANG", true);
        prefs()->setStringForKey("Language", "ENGLISH");
        prefs()->setIntegerForKey("levelNumENGLISH", played);
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        AppTestEnv::advance(4.0);
        ASSERT_NE(menu(), nullptr);
    }
    // A second launch on the same stored preferences.
    void relaunch() {
        // The old director goes before the new delegate is built. The old delegate lives slightly
        // longer, because the assignment releases it only after make_unique has returned.
        engine::Director::destroyInstance();
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        AppTestEnv::advance(4.0);
        closeWhatShows();
    }
    // With no pop-up showing this only lets 1.5 seconds pass, so a test can call it without
    // knowing whether one is open.
    void closeWhatShows() {
        if (PopUp* shown = menu()->getPopUpManager()->getPopUp()) shown->closeWithResult("close");
        AppTestEnv::advance(1.5);
    }

    MenuLayer* menu() const {
        auto* scene = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
        return scene ? scene->getMenuLayer() : nullptr;
    }
    bool showing() const { return menu()->isTutorialShowing(); }
    // A bounding box is in the parent's coordinates, so the parent converts its centre to world
    // space. The tap is a real touch rather than a call to the button, which lets a tutorial lying
    // above the menu block it.
    static void tap(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        const engine::Rect box = button->getBoundingBox();
        director()->injectTap(button->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
        AppTestEnv::advance(1.0);
    }
};

TEST_F(MenuTutorialTest, DailyTasksWaitForTheDailyRewardThenHoldTheMenuUntilTheirButton) {
    // Seven levels is the lowest count that brings this tutorial; the test with six expects none.
    launch(7);
    ASSERT_TRUE(menu()->isDailyRewardScheduled()) << "a first launch of the day offers the reward";
    EXPECT_FALSE(showing());
    closeWhatShows();
    ASSERT_TRUE(showing());
    EXPECT_NE(menu()->getTutorialManager()->getTouchHole(), nullptr);

    // Outside the hole nothing answers: not Play, not the back key.
    tap(menu()->getPlayButton());
    // menu() turns null once another scene runs, so a menu that is still there shows that the tap
    // on Play started nothing.
    EXPECT_NE(menu(), nullptr);
    director()->injectKey(engine::KeyCode::Back, false);
    AppTestEnv::advance(0.5);
    // An unblocked back key on the menu would open the exit question, so POPUP_NONE shows that the
    // tutorial held it back.
    EXPECT_EQ(menu()->getPopUpManager()->getPopUpType(), POPUP_NONE);
    EXPECT_TRUE(showing());

    // One tap in the hole does three things: it ends the tutorial, stores "dailyTask" and still
    // reaches the button, which opens its pop-up.
    tap(menu()->getDailyEventButton());
    EXPECT_FALSE(showing());
    EXPECT_TRUE(prefs()->getBoolForKey("dailyTask", false));
    EXPECT_EQ(menu()->getPopUpManager()->getPopUpType(), POPUP_DAILY_MISSION);

    relaunch();
    EXPECT_FALSE(showing());
}

TEST_F(MenuTutorialTest, NoMenuTutorialBeforeItsLevels) {
    launch(6);
    closeWhatShows();
    EXPECT_FALSE(showing());
}

TEST_F(MenuTutorialTest, TheLeaderboardIsShownToAPlayerWhoHasNotSignedIn) {
    // Marks the daily tasks tutorial as seen; otherwise ten levels, being above seven, would bring
    // that one up first.
    prefs()->setBoolForKey("dailyTask", true);
    launch(10);
    closeWhatShows();
    ASSERT_TRUE(showing());
    tap(menu()->getLeaderboardButton());
    EXPECT_FALSE(showing());
    EXPECT_TRUE(prefs()->getBoolForKey("leaderboard", false));
}

TEST_F(MenuTutorialTest, TheLeaderboardTutorialPromisesASignInOnlyWhenThereIsACloud) {
    CloudPlugin cloud;
    // The casts give both list elements the same type, which the loop's initializer list needs.
    // The first round runs without a plugin, the second with a cloud.
    for (SignInPlugin* plugin : {static_cast<SignInPlugin*>(nullptr), static_cast<SignInPlugin*>(&cloud)}) {
        env = std::make_unique<AppTestEnv>();
        FacebookManager::getInstance()->setPlugin(plugin);
        prefs()->setBoolForKey("dailyTask", true);
        launch(10);
        closeWhatShows();
        ASSERT_TRUE(showing());
        std::vector<std::string> texts;
        collectTexts(menu()->getTutorialManager(), texts);
        const bool promises = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.find("Sign in") != std::string::npos;
        });
        EXPECT_EQ(promises, plugin != nullptr) << ::testing::PrintToString(texts);
        // The plugin is a local object held by a singleton, so it is taken out before it goes out
        // of scope. The app and the director go as well, so the next round is a launch from the
        // start.
        FacebookManager::getInstance()->setPlugin(nullptr);
        app.reset();
        engine::Director::destroyInstance();
    }
}

TEST_F(MenuTutorialTest, ASignedInPlayerNeverSeesTheLeaderboardTutorial) {
    SignedInPlugin plugin;
    FacebookManager::getInstance()->setPlugin(&plugin);
    prefs()->setBoolForKey("dailyTask", true);
    launch(12);
    closeWhatShows();
    EXPECT_FALSE(showing());
    // The tutorial is marked as done although it was never shown, and the button must work without
    // it.
    EXPECT_TRUE(prefs()->getBoolForKey("leaderboard", false));
    EXPECT_TRUE(menu()->getLeaderboardButton()->isEnabled());
    FacebookManager::getInstance()->setPlugin(nullptr);
}
} // namespace
