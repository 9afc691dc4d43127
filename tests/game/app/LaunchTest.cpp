#include "AppTestEnv.h"

#include "app/AppDelegate.h"
#include "app/CW_LevelScene.h"
#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "app/LaunchData.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "app/SplashLayer.h"
#include "app/SplashScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/AnimatedLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/storage/Preferences.h"
#include "popups/MenuLayer.h"
#include "world/CW_LevelLayer.h"
#include "world/LevelLayer.h"

#include <gtest/gtest.h>

namespace {
engine::Preferences* store() { return engine::Preferences::getInstance(); }
engine::Director* director() { return engine::Director::getInstance(); }

class LaunchTest : public ::testing::Test {
protected:
    AppTestEnv env;
    AppDelegate app;

    void launch() {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        director()->step(1.0f / 60.0f); // the splash becomes the running scene and is drawn
    }
};

const std::pair<const char*, const char*> kFirstLaunchDefaults[] = {
    {"isFirstLaunch", "bool:true"},         {"Language", "string:ENGLISH"},
    {"Coins", "int:150"},                   {"DailyRewardAvailable", "bool:true"},
    {"DailyMissionAvailable", "bool:true"}, {"Notification", "bool:true"},
    {"level", "int:1"},                     {"MISSION_DAY", "int:1"},
    {"TutorialStart", "bool:true"},         {"TutorialHint", "bool:false"},
    {"Tutorialshuffle", "bool:false"},      {"TutorialREVEAL", "bool:true"},
    {"showrate", "string:showratefalse"},   {"rate", "string:ratefalse"},
    {"isSFXEnable", "string:isSFXEnabletrue"}, {"isBGMEnable", "string:isBGMEnabletrue"},
};

TEST(DesignScale, IsTheSmallerRatioToTheReferenceSize) {
    const std::pair<engine::Size, float> cases[] = {
        {{1080, 1920}, 1.5f}, {{1080, 2400}, 1.5f}, {{1536, 2048}, 1.6f}, {{720, 1280}, 1.0f}, {{768, 1136}, 0.8875f},
    };
    for (const auto& [safe, scale] : cases) {
        EXPECT_FLOAT_EQ(AppDelegate::designScale(safe), scale) << safe.width << "x" << safe.height;
    }
}

TEST(GLContext, AsksForEightBitChannelsDepthAndStencilWithoutMultisampling) {
    const GLContextAttrs attrs = AppDelegate::initGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

TEST_F(LaunchTest, FirstLaunchWritesEveryDefaultAndPreparesTheView) {
    me_bShowAds = true;
    launch();
    const auto entries = AppTestEnv::entries();
    for (const auto& [key, expected] : kFirstLaunchDefaults) {
        ASSERT_TRUE(entries.count(key)) << key;
        EXPECT_EQ(entries.at(key), expected) << key;
    }
    EXPECT_FALSE(me_bShowAds);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_EQ(director()->getDesignResolutionSize().width, 768.0f);
    EXPECT_EQ(director()->getDesignResolutionSize().height, 1136.0f);
    EXPECT_FLOAT_EQ(m_fScale, AppDelegate::designScale(director()->getSafeAreaRect().size));
    EXPECT_NE(dynamic_cast<SplashScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(me_strScreenName, "SplashScreen");
}

TEST_F(LaunchTest, LaterLaunchesWriteNoDefault) {
    store()->setBoolForKey("isFirstLaunch", true);
    store()->setIntegerForKey("Coins", 37);
    store()->setStringForKey("Language", "HINDI");
    store()->setBoolForKey("TutorialStart", false);
    EXPECT_FALSE(writeFirstLaunchDefaults());
    launch();
    const auto entries = AppTestEnv::entries();
    EXPECT_EQ(entries.at("Coins"), "int:37");
    EXPECT_EQ(entries.at("Language"), "string:HINDI");
    EXPECT_EQ(entries.at("TutorialStart"), "bool:false");
    EXPECT_EQ(entries.count("level"), 0u);
    EXPECT_EQ(entries.count("isSFXEnable"), 0u);
}

TEST_F(LaunchTest, AnEmptiedStoreGetsTheDefaultsAgain) {
    EXPECT_TRUE(writeFirstLaunchDefaults());
    store()->clear();
    EXPECT_TRUE(writeFirstLaunchDefaults());
    EXPECT_EQ(AppTestEnv::entries().at("Coins"), "int:150");
}

TEST_F(LaunchTest, SplashLoadsOnTheNextFrameAndOpensTheMenuThreeSecondsLater) {
    store()->setBoolForKey("isFirstLaunch", true);
    store()->setStringForKey("Language", "TAMIL");
    store()->setIntegerForKey("Coins", 37);
    store()->setBoolForKey("DailyRewardAvailable", true);
    me_Language.clear();
    launch();
    EXPECT_TRUE(me_Language.empty()) << "nothing is loaded before the splash has been drawn";
    EXPECT_TRUE(env.host.calls.empty());

    director()->step(1.0f / 60.0f);
    EXPECT_EQ(me_Language, "TAMIL");
    EXPECT_EQ(me_iCoinCount, 37);
    EXPECT_TRUE(me_bDailyRewardAvailable);
    EXPECT_FALSE(me_bNotification);
    EXPECT_EQ(env.host.calls, (std::vector<std::string>{"initialize", "getLanguageDataUserIds"}));

    AppTestEnv::advance(2.9);
    EXPECT_NE(dynamic_cast<SplashScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(env.host.calls.size(), 2u) << "the assets load once a launch";
    AppTestEnv::advance(0.2);
    EXPECT_EQ(me_strScreenName, "MenuScreen") << "the main menu has been created";
    AppTestEnv::advance(0.25);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(LaunchTest, SplashShowsBackgroundLogoAndALoadingTextThatFliesPastAndGoes) {
    launch();
    auto* splash = dynamic_cast<SplashScene*>(director()->getRunningScene())->getSplashLayer();
    ASSERT_NE(splash, nullptr);
    auto* loading = dynamic_cast<engine::AnimatedLabel*>(splash->getChildByName("Loading"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getString(), "Loading...");
    const engine::Rect safe = director()->getSafeAreaRect();
    EXPECT_FLOAT_EQ(loading->getPosition().x, safe.getMidX());
    ASSERT_EQ(splash->getChildrenCount(), 3u) << "background, logo and label";
    EXPECT_FLOAT_EQ(loading->getPosition().y, splash->getChildren()[1]->getBoundingBox().getMinY() - 150.0f);
    EXPECT_FLOAT_EQ(splash->getChildren()[1]->getScale(), m_fScale);
    AppTestEnv::advance(loading->flyPastDuration() + 0.1);
    EXPECT_EQ(splash->getChildByName("Loading"), nullptr);
}

TEST_F(LaunchTest, EveryLaunchResetsThePerLaunchFlags) {
    auto* gc = GameController::getInstance();
    const char* flags[] = {"isMoreGameLoaded", "isLevelfinishGamesLoaded", "GAME_ENTER", "ExitPromotionAvailable"};
    for (const char* key : flags) gc->setBoolForKey(key, true);
    store()->setBoolForKey("FROM_LAUNCH", false);
    writePerLaunchEntries();
    const auto entries = AppTestEnv::entries();
    for (const char* key : flags) EXPECT_EQ(entries.at(key), std::string("string:") + key + "false");
    EXPECT_EQ(entries.at("FROM_LAUNCH"), "bool:true");
}

TEST_F(LaunchTest, LanguageDataUserIdsAreAskedOnlyWhenSignedOutAndUnknown) {
    struct Case {
        const char* connectAs;
        const char* knownIds;
        bool asks;
    };
    const Case cases[] = {
        {nullptr, nullptr, true}, {"facebook", nullptr, false}, {nullptr, "{\"languageData\":[]}", false},
        {"Apple", nullptr, true}, {"Facebook", nullptr, true},
    };
    for (const Case& c : cases) {
        store()->clear();
        env.host.calls.clear();
        if (c.connectAs) store()->setStringForKey("connectAs", c.connectAs);
        if (c.knownIds) store()->setStringForKey("langDataUserIds", c.knownIds);
        auto* splash = SplashLayer::create();
        EXPECT_EQ(splash->IsUserConnected(), c.connectAs && std::string(c.connectAs) == "facebook");
        splash->loadGameAssets();
        const std::vector<std::string> expected =
            c.asks ? std::vector<std::string>{"initialize", "getLanguageDataUserIds"}
                   : std::vector<std::string>{"initialize"};
        EXPECT_EQ(env.host.calls, expected) << (c.connectAs ? c.connectAs : "-") << " " << (c.knownIds ? "ids" : "-");
    }
}

TEST_F(LaunchTest, SplashPreloadsTheEffectsInOrderAndUnlocksLevelsOnce) {
    AppTestEnv::takeAudioCalls();
    SplashLayer::create()->loadGameAssets();
    std::vector<std::string> preloaded;
    for (const std::string& call : AppTestEnv::takeAudioCalls()) {
        if (call.rfind("preloadEffect ", 0) == 0) preloaded.push_back(call.substr(14));
    }
    ASSERT_EQ(preloaded.size(), splashSoundEffects().size());
    for (size_t i = 0; i < preloaded.size(); ++i) {
        EXPECT_NE(preloaded[i].find(splashSoundEffects()[i]), std::string::npos) << i;
    }
    EXPECT_EQ(splashSoundEffects().front(), "Sound/sfx_coin_collect.mp3");
    EXPECT_EQ(splashSoundEffects().back(), "Sound/sfx_gift_unlock.mp3");
    EXPECT_EQ(AppTestEnv::entries().at("Initialize_levels"), "bool:true");

    store()->setIntegerForKey("countriesUnlockedCount_HINDI", 4);
    initializeLevelsOnce();
    EXPECT_EQ(AppTestEnv::entries().at("countriesUnlockedCount_HINDI"), "int:4");
}

TEST_F(LaunchTest, BackgroundPausesLoopAndSoundAndForegroundResumesThemWhateverTheSwitches) {
    auto* gc = GameController::getInstance();
    gc->setBGMEnabled(true);
    gc->playBGM("Sound/bgm_gameBg.mp3", true);
    gc->setSFXEnabled(false);
    gc->setBGMEnabled(false);
    AppTestEnv::takeAudioCalls();
    app.applicationDidEnterBackground();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(AppTestEnv::takeAudioCalls(),
              (std::vector<std::string>{"pauseMusic Sound/bgm_gameBg.mp3", "pauseAllEffects"}));
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(AppTestEnv::takeAudioCalls(),
              (std::vector<std::string>{"resumeMusic Sound/bgm_gameBg.mp3", "resumeAllEffects"}));
}

// --- Scenes ---------------------------------------------------------------------------------------------------

template <typename SceneT, typename LayerT>
void expectScreen(SceneT* scene, const char* screenName, int layerZ) {
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(me_strScreenName, screenName);
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), 2u);
    auto* background = dynamic_cast<engine::LayerColor*>(children[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getOpacity(), 255);
    EXPECT_EQ(background->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_NE(dynamic_cast<LayerT*>(children[1]), nullptr);
    EXPECT_EQ(children[1]->getLocalZOrder(), layerZ);
}

TEST_F(LaunchTest, EachSceneHoldsABlackBackgroundAndItsLayerAndNamesItsScreen) {
    me_strScreenName = "before";
    expectScreen<SplashScene, SplashLayer>(SplashScene::create(), "SplashScreen", 0);
    expectScreen<MainMenuScene, MenuLayer>(MainMenuScene::create(), "MenuScreen", 1);
    expectScreen<LevelScene, LevelLayer>(LevelScene::create(), "LevelScreen", 0);
    me_strScreenName = "kept";
    expectScreen<CW_LevelScene, CW_LevelLayer>(CW_LevelScene::create(), "kept", 0);
}

TEST_F(LaunchTest, FirstMainMenuOfTheAppsLifeStampsTheUpdateTimeOnce) {
    const std::time_t first = 1700000000;
    GameController::getInstance()->setTimeSource([=] { return first; });
    MainMenuScene::create();
    char expected[64] = {};
    ctime_r(&first, expected);
    EXPECT_EQ(store()->getStringForKey("appUpdateTime", ""), expected);
    EXPECT_EQ(store()->getStringForKey("appUpdateTime", "").back(), '\n');
    EXPECT_TRUE(store()->getBoolForKey("AppUpdateTime", false));

    // Within the three days of the update check, so only the scene's one-time stamp could change it.
    GameController::getInstance()->setTimeSource([=] { return first + 3600; });
    MainMenuScene::create();
    EXPECT_EQ(store()->getStringForKey("appUpdateTime", ""), expected);
    GameController::getInstance()->setTimeSource({});
}

TEST(GameState, StartsPausedAndHoldsWhatIsSet) {
    auto* state = GameStateManager::getInstance();
    EXPECT_EQ(state, GameStateManager::getInstance());
    EXPECT_EQ(state->getGameState(), GAME_STATE_PAUSED);
    for (eGameState value : {GAME_STATE_PLAYING, GAME_STATE_OVER, GAME_STATE_PAUSED}) {
        state->SetGameState(value);
        EXPECT_EQ(state->getGameState(), static_cast<int>(value));
    }
}

} // namespace

namespace {
TEST_F(LaunchTest, AResizedWindowGetsItsMenuBuiltAfreshOnceTheSizeRests) {
    director()->setFrameSize({1080, 1920});
    launch();
    AppTestEnv::advance(3.6);
    auto* before = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
    ASSERT_NE(before, nullptr);
    // The window is dragged wider in two steps: nothing is rebuilt while it moves.
    director()->setFrameSize({1400, 900});
    AppTestEnv::advance(0.2);
    director()->setFrameSize({1600, 900});
    AppTestEnv::advance(0.2);
    EXPECT_EQ(director()->getRunningScene(), before) << "the size has not rested yet";
    AppTestEnv::advance(0.3);
    auto* after = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    const engine::Rect safe = director()->getSafeAreaRect();
    EXPECT_FLOAT_EQ(m_fScale, AppDelegate::designScale(safe.size));
    EXPECT_NEAR(safe.size.width / safe.size.height, 0.75f, 0.001f) << "a landscape window keeps a 3:4 column";
    const engine::Rect play = after->getMenuLayer()->getPlayButton()->getBoundingBox();
    EXPECT_NEAR(play.getMidX(), safe.getMidX(), 1.0f);
    EXPECT_GE(play.getMinX(), safe.getMinX());
    EXPECT_LE(play.getMaxX(), safe.getMaxX());
    // The same size again changes nothing.
    director()->setFrameSize({1600, 900});
    AppTestEnv::advance(0.5);
    EXPECT_EQ(director()->getRunningScene(), after);
}
} // namespace
