/*
 * Checks how PopUpManager opens one pop-up at a time, closes it and turns its result name into
 * calls on the screen and on the platform bridge. Some kinds are replaced in the shared registry
 * by ScriptedPopUp, which can leave whatever result name a test wants, while the recording host
 * and bridge keep the calls in order. A typical test makes a host, opens a pop-up, presses a
 * result and advances the director's time, because animations and follow-ups run on that clock.
 * The registry has to be put back afterwards, since it outlives the test.
 */
#include "PopUpTestHost.h"
#include "WorldTestEnv.h"

#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/PopUpManager.h"
#include "popups/PopUpRegistry.h"
#include "world/LevelCompletePopUp.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/events/KeyCode.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// The position in this array ties a kind to its saved factory in m_realKinds, so SetUp and
// TearDown must both walk it in this order.
const PopUpType kScripted[] = {POPUP_SETTINGS, POPUP_LANGUAGE, POPUP_EXIT, POPUP_RATE};

class PopUpManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrames(1);
        m_fScale = 1.0f;
        for (PopUpType type : kScripted) {
            // The real factory is saved before the next line overwrites it.
            m_realKinds.push_back(PopUpRegistry::instance().get(type));
            PopUpManager::registerPopUpKind(type, [](std::function<void()> cb) { return new ScriptedPopUp(cb); });
        }
        InterfaceManagerInstance::getInstance()->setInterfaceManager(&bridge);
        // Starting from paused makes a later GAME_STATE_PLAYING proof that closing the pop-up
        // resumed the game.
        GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    }

    void TearDown() override {
        // The real classes come back for the other tests of this program.
        for (size_t i = 0; i < std::size(kScripted); ++i) PopUpRegistry::instance().set(kScripted[i], m_realKinds[i]);
        InterfaceManagerInstance::getInstance()->setInterfaceManager(nullptr);
        engine::Director::destroyInstance();
        // Counted after the director is destroyed, so a pop-up still open at the end of a test has
        // to go down with its scene. A count above zero means that something still holds one.
        EXPECT_EQ(ScriptedPopUp::alive, 0);
    }

    RecordingHost* makeHost(eScreenType type) {
        auto* host = RecordingHost::create(type);
        scene->addChild(host);
        return host;
    }

    // Waits out the opening and then drops the calls it caused, such as "CreateUpdateCoinEvent",
    // so a test sees only what its own press brings about. The result is null if nothing opened or
    // if the kind is not a scripted one.
    ScriptedPopUp* open(RecordingHost* host, PopUpType type) {
        host->manager->LoadPopUp(type);
        director->advanceTime(0.5);
        host->calls.clear();
        return dynamic_cast<ScriptedPopUp*>(host->manager->getPopUp());
    }

    void seconds(double s) { director->advanceTime(s); }

    WorldTestEnv env{true};
    std::vector<PopUpRegistry::Factory> m_realKinds;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    RecordingBridge bridge;
};

TEST_F(PopUpManagerTest, OnlyTheFirstOfTwoQuickRequestsOpens) {
    auto* host = makeHost(SCREEN_MENU);
    host->manager->LoadPopUp(POPUP_SETTINGS);
    host->manager->LoadPopUp(POPUP_RATE);
    // The type is already set before any time has passed, which is what lets the manager refuse
    // the second request. The single recorded call shows that the refused request did not reach
    // the host.
    EXPECT_EQ(host->manager->getPopUpType(), POPUP_SETTINGS);
    EXPECT_EQ(host->calls, Calls{"CreateUpdateCoinEvent"});
    seconds(0.5);
    EXPECT_EQ(ScriptedPopUp::alive, 1);
    EXPECT_FALSE(host->manager->canLoadPopUp(POPUP_RATE));
}

TEST_F(PopUpManagerTest, AKindWithoutItsClassChangesNothing) {
    // Kinds whose classes exist are taken out for the test, as if they had not been written yet.
    const PopUpType removed[] = {POPUP_DAILY_REWARD, POPUP_ACHIEVEMENT, POPUP_FREE_COINS};
    std::vector<PopUpRegistry::Factory> saved;
    for (PopUpType type : removed) {
        saved.push_back(PopUpRegistry::instance().get(type));
        PopUpManager::unregisterPopUpKind(type);
    }
    for (eScreenType screen : {SCREEN_MENU, SCREEN_LEVEL_MAP, SCREEN_GAME}) {
        auto* host = makeHost(screen);
        // The state is set to playing so that a refused request which paused the game anyway would
        // show up in the check below.
        GameStateManager::getInstance()->SetGameState(GAME_STATE_PLAYING);
        // The list mixes two kinds just unregistered, the empty kind and two bare numbers; the
        // manager must treat them all alike, as unavailable.
        for (PopUpType type : {POPUP_DAILY_REWARD, POPUP_ACHIEVEMENT, POPUP_NONE, static_cast<PopUpType>(7), static_cast<PopUpType>(18)}) {
            EXPECT_FALSE(PopUpManager::isPopUpAvailable(type));
            host->manager->LoadPopUp(type);
            EXPECT_EQ(host->manager->getPopUpType(), POPUP_NONE);
            EXPECT_FALSE(host->manager->isLoading());
        }
        // A name the screen knows but whose pop-up does not exist yet neither disables the screen.
        host->manager->LoadOtherPopUp("FreeCoins");
        // A whole second passes so that an opening put off by a delay would also have shown itself
        // before the checks.
        seconds(1.0);
        EXPECT_EQ(host->manager->getChildrenCount(), 0u) << "no dimmed background left behind";
        EXPECT_TRUE(host->buttonsEnabled);
        EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);
        for (const auto& call : host->calls) EXPECT_NE(call, "disable") << screen;
        host->removeFromParent();
    }
    // TearDown restores only the kinds in kScripted, so the ones removed here must be put back by
    // the test itself.
    for (size_t i = 0; i < std::size(removed); ++i) PopUpManager::registerPopUpKind(removed[i], saved[i]);
}

TEST_F(PopUpManagerTest, OpensOverADimmedBackgroundWithASpring) {
    auto* host = makeHost(SCREEN_LEVEL_MAP);
    host->manager->LoadPopUp(POPUP_SETTINGS);
    auto* popUp = host->manager->getPopUp();
    ASSERT_NE(popUp, nullptr);
    // The pop-up and its background follow the safe area, not the whole screen, so the expected
    // centre and size come from it.
    const engine::Rect safe = director->getSafeAreaRect();
    EXPECT_EQ(popUp->getPosition(), engine::Vec2(safe.getMidX(), safe.getMidY()));
    EXPECT_EQ(popUp->getLocalZOrder(), 3);
    ASSERT_EQ(host->manager->getChildrenCount(), 2u);
    // The background has order 2 and the pop-up order 3, so the background comes first among the
    // children and is drawn underneath.
    engine::Node* bg = host->manager->getChildren()[0];
    EXPECT_EQ(bg->getLocalZOrder(), 2);
    EXPECT_EQ(bg->getOpacity(), 0);
    EXPECT_EQ(bg->getColor(), engine::Color3B(47, 52, 56));
    const engine::Rect covered = bg->getBoundingBox();
    EXPECT_NEAR(covered.size.width, safe.size.width, 0.5f);
    EXPECT_NEAR(covered.size.height, safe.size.height, 0.5f);
    EXPECT_NEAR(covered.getMidX(), safe.getMidX(), 0.5f);

    // After 0.2 seconds the spring is beyond full size and the background has faded from 0 to 200.
    // At 0.35 seconds in total the scale has settled at exactly 1.
    seconds(0.2);
    EXPECT_GT(popUp->getScale(), 1.0f); // overshoots first
    EXPECT_EQ(bg->getOpacity(), 200);
    seconds(0.15);
    EXPECT_FLOAT_EQ(popUp->getScale(), 1.0f);
}

TEST_F(PopUpManagerTest, CloseOnTheGameScreenRefreshesFirstThenResumesPlay) {
    auto* host = makeHost(SCREEN_GAME);
    auto* popUp = open(host, POPUP_SETTINGS);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getResultName(), "") << "no result before a button";
    // No time is advanced before the next checks, so the refresh, the enabling of the buttons and
    // the return to play must all happen inside this call. The refresh comes first because it
    // still needs the kind, and the 3 recorded with it is that of the settings.
    popUp->press("close");
    // The host still sees the closing kind while it refreshes.
    EXPECT_EQ(host->calls, (Calls{"UpdateMenuData:3", "enable"}));
    EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);
    // The manager stays busy until the pop-up has really gone, although the buttons already answer
    // again.
    EXPECT_TRUE(host->manager->isLoading());

    // Counted from the press, the pop-up still exists at 0.25 seconds and is gone at 0.35, while
    // the background stays until some point before 0.55.
    seconds(0.25);
    EXPECT_EQ(ScriptedPopUp::alive, 1);
    seconds(0.1);
    EXPECT_EQ(ScriptedPopUp::alive, 0);
    EXPECT_EQ(host->manager->getPopUpType(), POPUP_NONE);
    EXPECT_FALSE(host->manager->isLoading());
    EXPECT_EQ(host->manager->getChildrenCount(), 1u) << "background fades out after the pop-up";
    seconds(0.2);
    EXPECT_EQ(host->manager->getChildrenCount(), 0u);

    // A finished close must leave the manager ready for the next request.
    host->manager->LoadPopUp(POPUP_RATE);
    EXPECT_EQ(host->manager->getPopUpType(), POPUP_RATE);
}

// Every row presses its result on a settings pop-up, because the outcome depends on the screen and
// the result name. For example, "No" closes the pop-up on all three screens, but the menu and the
// map only get "enable" while the game gets "onNoFromExitPopUp" instead.
TEST_F(PopUpManagerTest, EachScreenActsOnTheResultNames) {
    struct Case {
        eScreenType screen;
        const char* result;
        Calls hostCalls;
        Calls bridgeCalls;
        bool closes;
    };
    // An empty list means that no call at all may be recorded. A false last field means the pop-up
    // stays open, as with an empty result or one the screen does not act on.
    const Case cases[] = {
        {SCREEN_MENU, "", {}, {}, false},
        {SCREEN_GAME, "Notification", {}, {}, false},
        {SCREEN_MENU, "HowtoPlay", {}, {}, false},
        {SCREEN_MENU, "Feedback", {}, {"gameFeedBack"}, false},
        {SCREEN_LEVEL_MAP, "Share", {}, {"ShareGame"}, false},
        {SCREEN_LEVEL_MAP, "Rate", {"enable"}, {"OpenInStore"}, true},
        {SCREEN_GAME, "Rate", {}, {}, false},
        {SCREEN_MENU, "Lang_confirm", {"UpdateMenuData:3", "enable"}, {}, true},
        {SCREEN_LEVEL_MAP, "Lang_confirm", {"enable"}, {}, true},
        {SCREEN_GAME, "Lang_confirm", {"enable"}, {}, true},
        {SCREEN_MENU, "No", {"enable"}, {}, true},
        {SCREEN_LEVEL_MAP, "No", {"enable"}, {}, true},
        {SCREEN_GAME, "No", {"onNoFromExitPopUp"}, {}, true},
        {SCREEN_LEVEL_MAP, "Yes", {}, {}, false},
        {SCREEN_GAME, "Yes", {"UnloadPopUpAndExitGame"}, {}, false},
        {SCREEN_MENU, "Check_Out", {}, {}, true},
        {SCREEN_LEVEL_MAP, "Check_Out", {"backBtnCallback"}, {}, true},
        {SCREEN_GAME, "levelcomplete_close", {"onLevelComplete"}, {}, true},
        {SCREEN_LEVEL_MAP, "levelcomplete_close", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " on screen " + std::to_string(c.screen));
        auto* host = makeHost(c.screen);
        auto* popUp = open(host, POPUP_SETTINGS);
        ASSERT_NE(popUp, nullptr);
        // open clears the host's calls but not the bridge's, so those of the previous row are
        // dropped here.
        bridge.calls.clear();
        popUp->press(c.result);
        // One second is longer than the whole closing, so a pop-up that is still there afterwards
        // was meant to stay.
        seconds(1.0);
        EXPECT_EQ(host->calls, c.hostCalls);
        EXPECT_EQ(bridge.calls, c.bridgeCalls);
        // Compares two booleans: the pop-up must be gone exactly when the row says that it closes.
        EXPECT_EQ(host->manager->getPopUp() == nullptr, c.closes);
        host->removeFromParent();
        director->stepFrames(1);
    }
    // The flag is looked up after the loop, by which time the level map's "Rate" row has opened
    // the store.
    EXPECT_TRUE(GameController::getInstance()->getBoolForKey("rate", false));
}

// The end is asked for inside press itself, so no time needs to pass before the check.
TEST_F(PopUpManagerTest, YesOnTheMainMenuEndsTheApp) {
    auto* host = makeHost(SCREEN_MENU);
    open(host, POPUP_EXIT)->press("Yes");
    EXPECT_TRUE(director->isEnding());
}

TEST_F(PopUpManagerTest, FollowUpPopUpOpensAfterTheFirstHasGone) {
    for (eScreenType screen : {SCREEN_MENU, SCREEN_GAME}) {
        auto* host = makeHost(screen);
        open(host, POPUP_SETTINGS)->press("Language");
        // At 0.55 seconds the first pop-up has gone and nothing has replaced it yet; at 0.65 the
        // follow-up is there. Opening it earlier would fail, because the manager takes one pop-up
        // at a time.
        seconds(0.55);
        EXPECT_EQ(host->manager->getPopUpType(), POPUP_NONE);
        seconds(0.1);
        EXPECT_EQ(host->manager->getPopUpType(), POPUP_LANGUAGE) << screen;
        host->removeFromParent();
    }
    // "Rate" on the menu goes to the rating pop-up the same way.
    auto* host = makeHost(SCREEN_MENU);
    open(host, POPUP_SETTINGS)->press("Rate");
    seconds(0.7);
    EXPECT_EQ(host->manager->getPopUpType(), POPUP_RATE);
}

TEST_F(PopUpManagerTest, FollowUpWithoutItsClassClosesLikeClose) {
    // No repair is needed in this test, since the language kind is in kScripted and TearDown
    // restores it.
    PopUpManager::unregisterPopUpKind(POPUP_LANGUAGE);
    auto* host = makeHost(SCREEN_GAME);
    open(host, POPUP_SETTINGS)->press("Language");
    seconds(1.0);
    EXPECT_EQ(host->manager->getPopUp(), nullptr);
    EXPECT_TRUE(host->buttonsEnabled);
    EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);
}

// Goes through the three screens in turn: the menu asks its exit question, the map goes back, and
// the game goes back only while it is being played. With a pop-up open, the key must change
// nothing.
TEST_F(PopUpManagerTest, BackKeyOpensTheExitQuestionOrGoesBackButNeverCloses) {
    auto* menu = makeHost(SCREEN_MENU);
    menu->manager->OnKeyButtonPressed();
    EXPECT_EQ(menu->manager->getPopUpType(), POPUP_EXIT);
    EXPECT_FALSE(menu->buttonsEnabled);
    seconds(0.5);
    // Drops the calls of the opening, so the empty list below speaks for the second key press
    // alone.
    menu->calls.clear();
    menu->manager->OnKeyButtonPressed();
    EXPECT_TRUE(menu->calls.empty());
    EXPECT_EQ(menu->manager->getPopUpType(), POPUP_EXIT);
    menu->removeFromParent();

    // With the kind unregistered the manager must not disable the buttons first, or the menu would
    // be left dead with no pop-up to enable it again.
    PopUpManager::unregisterPopUpKind(POPUP_EXIT);
    menu = makeHost(SCREEN_MENU);
    menu->manager->OnKeyButtonPressed();
    EXPECT_TRUE(menu->buttonsEnabled) << "no exit pop-up yet: the menu stays usable";

    auto* map = makeHost(SCREEN_LEVEL_MAP);
    map->manager->OnKeyButtonPressed();
    EXPECT_EQ(map->calls, Calls{"backBtnCallback"});
    open(map, POPUP_SETTINGS);
    map->manager->OnKeyButtonPressed();
    EXPECT_TRUE(map->calls.empty());
    EXPECT_NE(map->manager->getPopUp(), nullptr);

    auto* game = makeHost(SCREEN_GAME);
    // The game state alone differs between the two presses: paused swallows the key, playing
    // passes it to the screen's back handler.
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    game->manager->OnKeyButtonPressed();
    EXPECT_TRUE(game->calls.empty());
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PLAYING);
    game->manager->OnKeyButtonPressed();
    EXPECT_EQ(game->calls, Calls{"backBtnCallback"});
}

TEST_F(PopUpManagerTest, ClosingAPopUpEmptiesTheTextureCache) {
    auto* host = makeHost(SCREEN_MENU);
    auto* popUp = open(host, POPUP_SETTINGS);
    // Puts a texture into the cache on purpose, so the zero at the end is the work of the closing
    // and not of a cache that was empty all along.
    ASSERT_NE(engine::TextureCache::getInstance()->addImage("coins.png"), nullptr);
    popUp->press("close");
    seconds(1.0);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
}

} // namespace

namespace {

// The content size is in the node's own coordinates, so the node itself converts the point,
// without going through its parent.
engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

TEST_F(PopUpManagerTest, TappingNextOnTheLevelCompletePopUpLeavesTheGameOnce) {
    // The real level-complete pop-up runs here, so the map data, the country and its count of one
    // played level are set before it opens.
    ASSERT_TRUE(StatsManager::getInstance()->LoadLevelMapDataFromText(kPlaceMapFixture));
    StatsManager::getInstance()->setCurrentCountry("Japan");
    StatsManager::getInstance()->updatePlayedLevelCountForCountries("Japan", 1);
    me_iCoinCount = 10;
    auto* host = makeHost(SCREEN_GAME);
    host->manager->LoadPopUp(POPUP_LEVEL_COMPLETE);
    seconds(2.0);
    auto* popUp = dynamic_cast<LevelCompletePopUp*>(host->manager->getPopUp());
    ASSERT_NE(popUp, nullptr);
    ASSERT_NE(popUp->getNextButton(), nullptr);
    EXPECT_FALSE(popUp->getDoubleCoinButton()->isEnabled()) << "no rewarded video to offer";

    // The tap pays at once: within one frame the 10 coins become 15, before any flying coin lands.
    director->injectTap(worldCentre(popUp->getNextButton()));
    director->stepFrames(1);
    EXPECT_EQ(me_iCoinCount, 15);
    EXPECT_FALSE(popUp->getCloseButton()->isEnabled()) << "no second payment while the coins fly";
    // This second tap lands on a disabled button. The total must stay at 15 rather than reach 20,
    // and "onLevelComplete" must be recorded once.
    director->injectTap(worldCentre(popUp->getCloseButton()));
    seconds(1.8);
    EXPECT_EQ(me_iCoinCount, 15);
    // "CreateUpdateCoinEvent" is still in the list because the pop-up was loaded directly and not
    // through open, which would have cleared it.
    EXPECT_EQ(host->calls, (Calls{"CreateUpdateCoinEvent", "onLevelComplete"}));
    seconds(0.5);
    EXPECT_EQ(host->manager->getPopUp(), nullptr);
}

} // namespace
