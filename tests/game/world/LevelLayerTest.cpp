#include "support/WorldTestEnv.h"

#include "app/CW_LevelScene.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "popups/PopUpManager.h"
#include "popups/PopUpRegistry.h"
#include "world/LevelLayer.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/events/KeyCode.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

namespace {

// A fresh director with the game's pictures and fonts.
class WorldSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        m_fScale = 1.0f;
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    WorldTestEnv env{true};
    engine::Director* director = nullptr;
};

class LevelLayerTest : public WorldSceneTest {
protected:
    void SetUp() override {
        WorldSceneTest::SetUp();
        scene = LevelScene::create();
        director->runWithScene(scene);
        director->stepFrames(1);
    }

    void pressBack() {
        director->injectKey(engine::KeyCode::Back, true);
        director->injectKey(engine::KeyCode::Back, false);
        director->advanceTime(1.0);
    }

    LevelScene* scene = nullptr;
};

TEST_F(LevelLayerTest, BackKeyReturnsToTheCountryPicker) {
    ASSERT_NE(scene->getLevelLayer(), nullptr);
    ASSERT_NE(scene->getLevelLayer()->getPopUpManager(), nullptr);
    pressBack();
    EXPECT_NE(dynamic_cast<CW_LevelScene*>(director->getRunningScene()), nullptr);
}

TEST_F(LevelLayerTest, AnotherLanguageConfirmedHereGoesToItsCountries) {
    // The same language again keeps the map; another one's journey starts from its own countries.
    scene->getLevelLayer()->onLanguageChosen();
    director->advanceTime(1.0);
    EXPECT_EQ(director->getRunningScene(), scene);
    me_Language = "TAMIL";
    scene->getLevelLayer()->onLanguageChosen();
    director->advanceTime(1.0);
    EXPECT_NE(dynamic_cast<CW_LevelScene*>(director->getRunningScene()), nullptr);
    me_Language = "ENGLISH";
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
    // The named kinds are taken out for the test, as if their classes had not been written yet.
    const PopUpType removed[] = {POPUP_DAILY_REWARD, POPUP_FREE_COINS};
    std::vector<PopUpRegistry::Factory> saved;
    for (PopUpType type : removed) {
        saved.push_back(PopUpRegistry::instance().get(type));
        PopUpManager::unregisterPopUpKind(type);
    }
    auto* layer = scene->getLevelLayer();
    for (const char* name : {"DailyReward", "FreeCoins", "Rate", ""}) {
        layer->LoadOtherPopUpWithDelay(0.4f, name);
        director->advanceTime(0.5);
        EXPECT_TRUE(layer->areButtonsEnabled()) << name;
        EXPECT_EQ(layer->getPopUpManager()->getPopUpType(), POPUP_NONE) << name;
    }
    for (size_t i = 0; i < std::size(removed); ++i) PopUpManager::registerPopUpKind(removed[i], saved[i]);
}

class LevelMapBookkeepingTest : public WorldSceneTest {
protected:
    void SetUp() override {
        WorldSceneTest::SetUp();
        ASSERT_TRUE(stats->LoadLevelMapDataFromText(kPlaceMapFixture));
        stats->InitialUnlockedCountryForLanguages();
        stats->setCurrentCountry("America");
    }

    void complete(const char* country, int levels) {
        for (int i = 0; i < levels; ++i) stats->updatePlayedLevelCountForCountries(country, 1);
    }
    void showMap() {
        director->runWithScene(LevelScene::create());
        director->advanceTime(1.0);
    }

    StatsManager* stats = StatsManager::getInstance();
};

TEST_F(LevelMapBookkeepingTest, ACompletedCountryUnlocksTheNextOnce) {
    complete("America", 4);
    me_bShowAds = true;
    showMap();
    EXPECT_EQ(stats->getLangUnlockedCountryCount(), 2);
    EXPECT_TRUE(stats->checkIsCountryPlayed("America"));
    EXPECT_FALSE(me_bShowAds);
    showMap();
    EXPECT_EQ(stats->getLangUnlockedCountryCount(), 2);

    // The next level the player would play is now the first of Japan.
    EXPECT_EQ(prepareNextLevel(), 1);
    EXPECT_EQ(stats->getCurrentCountry(), "Japan");
    EXPECT_EQ(stats->getCurrentCountryIndex(), 1);
    EXPECT_EQ(stats->getplayedCountriesArray(), std::vector<std::string>{"America"});
}

TEST_F(LevelMapBookkeepingTest, GiftsFallDueOnEveryFifthLevel) {
    stats->setCurrentCountry("Japan");
    for (const auto& [played, due] : std::vector<std::pair<int, int>>{{3, 0}, {5, 1}, {7, 1}, {10, 2}}) {
        complete("Japan", played - stats->getPlayedLevelCountForCountries("Japan"));
        showMap();
        EXPECT_EQ(stats->getUnlockedGiftsCountInLangForCountries("Japan"), due) << played;
    }
    EXPECT_EQ(stats->getLangUnlockedCountryCount(), 2) << "Japan's ten levels complete it";
}

TEST_F(LevelMapBookkeepingTest, NoNextLevelPastTheUnlockedCountries) {
    complete("America", 4);
    EXPECT_EQ(prepareNextLevel(), 0) << "Japan is still locked until the map has seen America complete";
    complete("Japan", 2);
    stats->updateIsCountryPlayed("America");
    engine::Preferences::getInstance()->setIntegerForKey("countriesUnlockedCount_ENGLISH", 2);
    EXPECT_EQ(prepareNextLevel(), 3);
}

} // namespace
