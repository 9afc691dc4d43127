#include "support/WorldTestEnv.h"

#include "app/CW_LevelScene.h"
#include "app/GameScene.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/PopUpManager.h"
#include "world/CW_LevelLayer.h"
#include "world/GiftClaimPopUp.h"
#include "world/LevelLayer.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"
#include "world/WorldUnlockPopUp.h"

#include "engine/base/Director.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// Keeps the toasts the screens show.
class ToastHost : public InterfaceManager {
public:
    std::vector<std::string> toasts;
    void ShowToastMessage(const std::string& text) override { toasts.push_back(text); }
};
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

// The place map of three countries (India 12 states, America 4 places, Japan 10) over the game's own pictures;
// the screens are walked with injected taps on the virtual clock.
class JourneyScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        m_fScale = 1.0f;
        env.writeAsset("Regions_Data.json", kPlaceMapFixture);
        stats->LoadLevelMapData();
        ASSERT_EQ(stats->getCountryList().size(), 3u);
        stats->InitialUnlockedCountryForLanguages();
        me_iCoinCount = 150;
    }
    void TearDown() override {
        InterfaceManagerInstance::getInstance()->setInterfaceManager(nullptr);
        engine::Director::destroyInstance();
    }
    // Toasts go to `host` from now on, in English.
    void recordToasts() {
        InterfaceManagerInstance::getInstance()->setInterfaceManager(&host);
        LanguageTranslator::getInstance()->LoadTranslationFile();
    }

    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getBoundingBox();
        director()->injectTap(node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
        director()->advanceTime(0.1);
    }
    static void complete(const std::string& country, int levels) {
        prefs()->setIntegerForKey("countriesPlayedLevelCount_" + country + "_" + me_Language, levels);
    }
    template <typename SceneT>
    static SceneT* show(SceneT* scene) {
        director()->runWithScene(scene);
        director()->advanceTime(0.2);
        return scene;
    }
    static LevelLayer* showMap(const std::string& country) {
        StatsManager::getInstance()->setCurrentCountry(country);
        prepareCurrentCountry();
        return show(LevelScene::create())->getLevelLayer();
    }
    template <typename T>
    static T* running() {
        return dynamic_cast<T*>(director()->getRunningScene());
    }

    WorldTestEnv env{true};
    StatsManager* stats = StatsManager::getInstance();
    ToastHost host;
};

TEST_F(JourneyScreensTest, PickerListsUnlockedThenLockedCountriesInTheLanguagesOrder) {
    struct Case {
        const char* language;
        int unlocked;
        std::vector<std::string> order;
        size_t playable;
        std::string next;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"ENGLISH", 1, {"America", "Japan", "India"}, 1, "Japan", {}},
        {"ENGLISH", 2, {"America", "Japan", "India"}, 2, "India", {"America"}},
        {"HINDI", 3, {"India", "America", "Japan"}, 3, "India", {"India", "America"}},
    };
    for (const Case& c : cases) {
        me_Language = c.language;
        prefs()->setIntegerForKey(std::string("countriesUnlockedCount_") + c.language, c.unlocked);
        // A stored next country stays when every country is unlocked.
        stats->setNextUnlockCountry("India");
        CW_LevelLayer* picker = show(CW_LevelScene::create())->getCW_LevelLayer();
        EXPECT_EQ(picker->getCountries(), c.order) << c.language;
        ASSERT_EQ(picker->getPlayButtons().size(), c.playable) << c.language;
        for (size_t i = 0; i < c.playable; ++i) {
            EXPECT_EQ(picker->getPlayButtons()[i]->getName(), c.order[i]);
            EXPECT_EQ(picker->getPlayButtons()[i]->getTag(), int(i));
        }
        EXPECT_EQ(stats->getNextUnlockCountry(), c.next) << c.language;
        EXPECT_EQ(stats->getplayedCountriesArray(), c.played) << c.language;
    }
}

TEST_F(JourneyScreensTest, PlayOnAPickerRowOpensThatCountrysMap) {
    me_Language = "HINDI";
    prefs()->setIntegerForKey("countriesUnlockedCount_HINDI", 3);
    CW_LevelLayer* picker = show(CW_LevelScene::create())->getCW_LevelLayer();
    ASSERT_EQ(picker->getPlayButtons().size(), 3u);
    // The last row may lie below the list's fold: bring it up as a player would, with the down arrow.
    tap(picker->getDownArrow());
    director()->advanceTime(1.2);
    tap(picker->getPlayButtons()[2]);
    director()->advanceTime(1.0);
    EXPECT_EQ(stats->getCurrentCountry(), "Japan");
    EXPECT_EQ(stats->getCurrentCountryIndex(), 2);
    ASSERT_NE(running<LevelScene>(), nullptr);
    EXPECT_EQ(running<LevelScene>()->getLevelLayer()->getLevelButtons().size(), 10u);
}

TEST_F(JourneyScreensTest, MapButtonsShowCompletedCurrentAndLockedLevels) {
    complete("Japan", 3);
    LevelLayer* map = showMap("Japan");
    const auto& buttons = map->getLevelButtons();
    ASSERT_EQ(buttons.size(), 10u);
    for (size_t k = 0; k < buttons.size(); ++k) {
        EXPECT_EQ(buttons[k]->getTag(), int(k + 1));
        EXPECT_EQ(buttons[k]->isEnabled(), k <= 3) << "completed levels and the current one can be pressed: " << k;
    }
    EXPECT_NEAR(map->getScrollView()->getScrolledPercentVertical(), 70.0f, 0.5f);

    // A locked level does nothing; a completed one is replayed at its own index.
    map->getScrollView()->jumpToBottom();
    tap(buttons[5]);
    director()->advanceTime(1.0);
    EXPECT_NE(running<LevelScene>(), nullptr);
    tap(buttons[1]);
    director()->advanceTime(1.0);
    ASSERT_NE(running<GameScene>(), nullptr);
    EXPECT_EQ(prefs()->getIntegerForKey("CurrLevel", -1), 1);
    EXPECT_EQ(stats->getPrevLocation(), "J1");
    EXPECT_EQ(stats->getCurLocation(), "J2");
    EXPECT_EQ(stats->getNxtLocation(), "J3");
}

TEST_F(JourneyScreensTest, IndiaPagesCarryFiveRegionsEachInTheLanguagesOrder) {
    me_Language = "HINDI";
    LevelLayer* map = showMap("India");
    EXPECT_EQ(map->getLevelButtons().size(), 60u);
    EXPECT_EQ(map->getGiftButtons().size(), 12u);
    ASSERT_FALSE(map->getPlaceLists().places.empty());
    EXPECT_EQ(map->getPlaceLists().places.front(), "Delhi");
    tap(map->getLevelButtons().front());
    director()->advanceTime(1.0);
    EXPECT_EQ(stats->getCurrentState(), "Delhi");
    EXPECT_EQ(stats->getCurLocation(), "Da");
}

TEST_F(JourneyScreensTest, ACompletedCountryUnlocksOnceAndTheWorldUnlockLeadsToThePicker) {
    complete("America", 4);
    LevelLayer* map = showMap("America");
    director()->advanceTime(1.0);
    EXPECT_EQ(stats->getLangUnlockedCountryCount(), 2);
    ASSERT_EQ(map->getPopUpManager()->getPopUpType(), POPUP_WORLD_UNLOCK);
    auto* unlock = dynamic_cast<WorldUnlockPopUp*>(map->getPopUpManager()->getPopUp());
    ASSERT_NE(unlock, nullptr);
    EXPECT_FALSE(unlock->isJourneyComplete());
    EXPECT_EQ(unlock->getCountry(), "Japan");
    EXPECT_FALSE(map->areButtonsEnabled());
    tap(unlock->getCheckOutButton());
    director()->advanceTime(1.5);
    ASSERT_NE(running<CW_LevelScene>(), nullptr);
    EXPECT_EQ(running<CW_LevelScene>()->getCW_LevelLayer()->getPlayButtons().size(), 2u);

    map = showMap("America");
    director()->advanceTime(1.0);
    EXPECT_EQ(stats->getLangUnlockedCountryCount(), 2) << "a country unlocks the next one once";
    EXPECT_EQ(map->getPopUpManager()->getPopUpType(), POPUP_NONE);
}

TEST_F(JourneyScreensTest, AGiftBoxPaysItsCoinsOnce) {
    for (const auto& [stored, reward] : std::vector<std::pair<int, int>>{{-1, 25}, {100, 100}}) {
        if (stored >= 0) prefs()->setIntegerForKey("predict_Coins", stored);
        prefs()->setBoolForKey("CountriesGiftsClaimed_Japan_ENGLISH_0", false);
        complete("Japan", 5);
        LevelLayer* map = showMap("Japan");
        engine::Button* gift = map->getGiftButtons().at(0);
        ASSERT_TRUE(LevelLayer::isGiftDue(gift)) << "the first gift is due after five levels";
        EXPECT_FALSE(LevelLayer::isGiftDue(map->getGiftButtons().at(1)));
        tap(gift);
        ASSERT_EQ(map->getPopUpManager()->getPopUpType(), POPUP_GIFT_CLAIM);
        EXPECT_TRUE(stats->getClaimedGiftInLangForCountries("Japan", 0));
        auto* claim = dynamic_cast<GiftClaimPopUp*>(map->getPopUpManager()->getPopUp());
        ASSERT_NE(claim, nullptr);
        EXPECT_EQ(claim->getReward(), reward);
        director()->advanceTime(0.5);
        const int before = me_iCoinCount;
        tap(claim->getClaimButton());
        tap(claim->getClaimButton());
        EXPECT_EQ(me_iCoinCount, before + reward);
        EXPECT_EQ(prefs()->getIntegerForKey("Coins"), before + reward);
        director()->advanceTime(4.0);
        EXPECT_EQ(map->getPopUpManager()->getPopUpType(), POPUP_NONE);
        EXPECT_TRUE(map->areButtonsEnabled());
        EXPECT_FALSE(LevelLayer::isGiftDue(gift));
        tap(gift);
        EXPECT_EQ(map->getPopUpManager()->getPopUpType(), POPUP_NONE) << "a claimed box opens nothing";
        EXPECT_EQ(me_iCoinCount, before + reward);
    }
}

TEST_F(JourneyScreensTest, LockedThingsSayWhatOpensThemAndChangeNothing) {
    recordToasts();
    CW_LevelLayer* picker = show(CW_LevelScene::create())->getCW_LevelLayer();
    ASSERT_EQ(picker->getLockedRows().size(), 2u);
    tap(picker->getLockedRows().at(0));
    ASSERT_EQ(host.toasts.size(), 1u);
    EXPECT_EQ(host.toasts.back(), "Finish every level of " + picker->getCountries().at(0) + " to open this country");
    EXPECT_EQ(running<CW_LevelScene>()->getCW_LevelLayer(), picker) << "the picker stays";

    struct Case {
        int played;
        size_t box;
        const char* toast;
    };
    for (const Case& c : {Case{5, 1, "Finish 5 more levels to open this gift"},
                          Case{8, 1, "Finish 2 more levels to open this gift"},
                          Case{9, 1, "Finish one more level to open this gift"}}) {
        host.toasts.clear();
        complete("Japan", c.played);
        LevelLayer* map = showMap("Japan");
        engine::Button* gift = map->getGiftButtons().at(c.box);
        ASSERT_TRUE(gift->isEnabled()) << "an unearned box still answers";
        // The box may lie off the screen; its handler is what a tap on it runs.
        map->GiftButtonCallback(gift);
        ASSERT_EQ(host.toasts.size(), 1u) << c.played;
        EXPECT_EQ(host.toasts.back(), c.toast);
        EXPECT_EQ(map->getPopUpManager()->getPopUpType(), POPUP_NONE);
        EXPECT_FALSE(stats->getClaimedGiftInLangForCountries("Japan", int(c.box)));
    }

    // A box earned on an earlier visit and left unclaimed still pays when the map is opened past its level.
    host.toasts.clear();
    prefs()->setBoolForKey("CountriesGiftsClaimed_Japan_ENGLISH_0", false);
    complete("Japan", 7);
    LevelLayer* map = showMap("Japan");
    map->GiftButtonCallback(map->getGiftButtons().at(0));
    EXPECT_TRUE(host.toasts.empty());
    EXPECT_EQ(map->getPopUpManager()->getPopUpType(), POPUP_GIFT_CLAIM);
    EXPECT_TRUE(stats->getClaimedGiftInLangForCountries("Japan", 0));
}

TEST_F(JourneyScreensTest, TheMapsCoinCounterOpensTheFreeCoins) {
    LevelLayer* map = showMap("Japan");
    tap(map->getCoinButton());
    director()->advanceTime(0.5);
    EXPECT_EQ(map->getPopUpManager()->getPopUpType(), POPUP_FREE_COINS);
    EXPECT_FALSE(map->areButtonsEnabled());
}

TEST_F(JourneyScreensTest, TheEndOfTheJourneyIsAnnouncedAndEveryPlaceStaysReplayable) {
    prefs()->setIntegerForKey("countriesUnlockedCount_ENGLISH", 3);
    for (const char* country : {"America", "Japan"}) {
        complete(country, stats->getTotalLevelCountForCountries(country));
        stats->updateIsCountryPlayed(country);
    }
    complete("India", 60);
    LevelLayer* map = showMap("India");
    director()->advanceTime(1.0);
    EXPECT_EQ(stats->getLangUnlockedCountryCount(), 3) << "no unlock past the last country";
    ASSERT_EQ(map->getPopUpManager()->getPopUpType(), POPUP_WORLD_UNLOCK);
    auto* unlock = dynamic_cast<WorldUnlockPopUp*>(map->getPopUpManager()->getPopUp());
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->isJourneyComplete());
    EXPECT_EQ(unlock->getCountry(), "");
    for (engine::Button* button : map->getLevelButtons()) EXPECT_TRUE(button->isEnabled()) << button->getTag();

    // Another first completion past the end changes no count.
    const auto before = WorldTestEnv::snapshot();
    stats->updatePlayedLevelCountForCountries("India", 1);
    stats->updateUnlockedGiftsCountInLangForCountries("India", 13);
    stats->updateIsClaimedGiftInLangForCountries("India", 12);
    auto after = WorldTestEnv::snapshot();
    EXPECT_EQ(after["countriesPlayedLevelCount_India_ENGLISH"], before.at("countriesPlayedLevelCount_India_ENGLISH"));
    EXPECT_EQ(after["countriesGiftsUnlockCount_India_ENGLISH"], "12");
    EXPECT_EQ(after.count("CountriesGiftsClaimed_India_ENGLISH_12"), 0u);
    EXPECT_FALSE(storeLevelOpening(61));
}

} // namespace
