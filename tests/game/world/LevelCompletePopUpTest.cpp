#include "support/WorldTestEnv.h"

#include "app/Globals.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "world/LevelCompletePopUp.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

class LevelCompletePopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrames(1);
        m_fScale = 1.0f;
        me_bShowAds = false;
        ASSERT_TRUE(stats->LoadLevelMapDataFromText(kPlaceMapFixture));
        stats->setCurrentCountry("Japan");
        stats->setLocations("J6", "J7", "J8");
        me_iCoinCount = 100;
        prefs()->setIntegerForKey("Coins", 100);
        director->getEventDispatcher()->addCustomEventListener("UpdateCoins", [this](engine::EventCustom*) { ++coinEvents; });
    }

    void TearDown() override { engine::Director::destroyInstance(); }

    // A first completion (or a replay) of a level after which the country has `played` completed levels.
    LevelCompletePopUp* open(int played, bool replay, int level = 2) {
        while (stats->getPlayedLevelCountForCountries("Japan") < played) stats->updatePlayedLevelCountForCountries("Japan", 1);
        prefs()->setBoolForKey("PlayedAgain", replay);
        prefs()->setIntegerForKey("level", level);
        auto* popUp = new LevelCompletePopUp([this] { results.push_back(current->getResultName()); });
        popUp->autorelease();
        scene->addChild(popUp);
        current = popUp;
        return popUp;
    }

    WorldTestEnv env{true};
    StatsManager* stats = StatsManager::getInstance();
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    LevelCompletePopUp* current = nullptr;
    std::vector<std::string> results;
    int coinEvents = 0;
};

TEST_F(LevelCompletePopUpTest, SeventhLevelFillsTheBarToFortyAndPaysFive) {
    auto* popUp = open(7, false);
    EXPECT_EQ(popUp->getGiftBadgeText(), "2/5");
    EXPECT_FLOAT_EQ(popUp->getProgressTarget(), 40.0f);
    director->advanceTime(2.0);
    EXPECT_FALSE(popUp->isGiftOpened());
    EXPECT_EQ(popUp->getReward(), 5);

    popUp->NextButtonCallBack(nullptr);
    popUp->NextButtonCallBack(nullptr); // the close button in the same moment pays nothing more
    EXPECT_EQ(me_iCoinCount, 105);
    EXPECT_EQ(prefs()->getIntegerForKey("Coins"), 105);
    director->advanceTime(1.6);
    EXPECT_EQ(coinEvents, 20) << "every coin reports its arrival";
    EXPECT_TRUE(results.empty());
    director->advanceTime(0.2);
    EXPECT_EQ(results, std::vector<std::string>{"levelcomplete_close"});
}

TEST_F(LevelCompletePopUpTest, TenthLevelOpensTheSecondGift) {
    auto* popUp = open(10, false);
    EXPECT_EQ(popUp->getGiftBadgeText(), "5/5");
    EXPECT_FLOAT_EQ(popUp->getProgressTarget(), 100.0f);
    director->advanceTime(1.6);
    EXPECT_FALSE(popUp->isGiftOpened());
    director->advanceTime(0.5);
    EXPECT_TRUE(popUp->isGiftOpened());
    EXPECT_TRUE(stats->getClaimedGiftInLangForCountries("Japan", 1));
    EXPECT_FALSE(stats->getClaimedGiftInLangForCountries("Japan", 0));
    EXPECT_EQ(stats->getUnlockedGiftsCountInLangForCountries("Japan"), 2);
    EXPECT_EQ(popUp->getReward(), 30);
    director->advanceTime(1.0);
    popUp->NextButtonCallBack(nullptr);
    EXPECT_EQ(me_iCoinCount, 130);
}

TEST_F(LevelCompletePopUpTest, AVideoOnAGiftLevelPaysTheRewardTwice) {
    auto* popUp = open(10, false);
    director->advanceTime(3.0);
    director->getEventDispatcher()->dispatchCustomEvent("videoAdSuccess");
    EXPECT_EQ(prefs()->getIntegerForKey("Coins"), 130);
    EXPECT_EQ(me_iCoinCount, 130);
    director->getEventDispatcher()->dispatchCustomEvent("videoAdSuccess");
    EXPECT_EQ(me_iCoinCount, 130) << "one payout per pop-up";
    EXPECT_TRUE(popUp->isVideoUsed());
    popUp->NextButtonCallBack(nullptr);
    EXPECT_EQ(me_iCoinCount, 160);
    EXPECT_EQ(prefs()->getIntegerForKey("Coins"), 160);
}

class ToastHost : public InterfaceManager {
public:
    void ShowToastMessage(const std::string& text) override { toasts.push_back(text); }
    std::vector<std::string> toasts;
};

TEST_F(LevelCompletePopUpTest, TheGreyedDoubleCoinsSaysWhyWhenTapped) {
    ToastHost host;
    InterfaceManagerInstance::getInstance()->setInterfaceManager(&host);
    LanguageTranslator::getInstance()->LoadTranslationFile();
    auto* popUp = open(7, false);
    director->advanceTime(3.0);
    engine::MenuItemSprite* button = popUp->getDoubleCoinButton();
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isEnabled()) << "no video has loaded";
    const auto tapButton = [&] {
        const engine::Rect box = button->getBoundingBox();
        director->injectTap(button->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
        director->stepFrames(2);
    };
    tapButton();
    director->getEventDispatcher()->dispatchCustomEvent("videoAdSuccess");
    ASSERT_FALSE(button->isEnabled());
    tapButton();
    EXPECT_EQ(host.toasts, (std::vector<std::string>{"No video is ready yet, try again in a moment",
                                                     "These coins are already doubled"}));
    EXPECT_TRUE(results.empty()) << "a greyed button closes nothing";
    InterfaceManagerInstance::getInstance()->setInterfaceManager(nullptr);
}

TEST_F(LevelCompletePopUpTest, ReplayShowsNoBarAndPaysFive) {
    auto* popUp = open(7, true);
    EXPECT_TRUE(popUp->isReplay());
    EXPECT_TRUE(popUp->getGiftBadgeText().empty());
    director->advanceTime(3.0);
    EXPECT_FALSE(popUp->isGiftOpened());
    EXPECT_FALSE(stats->getClaimedGiftInLangForCountries("Japan", 0));
    popUp->NextButtonCallBack(nullptr);
    EXPECT_EQ(me_iCoinCount, 105);
}

TEST_F(LevelCompletePopUpTest, EveryEvenLevelAfterTenAsksForAnInterstitial) {
    for (const auto& [level, ads] : std::vector<std::pair<int, bool>>{{12, true}, {11, false}, {10, false}, {2, false}}) {
        me_bShowAds = false;
        open(1, true, level)->removeFromParent();
        EXPECT_EQ(me_bShowAds, ads) << level;
    }
}

TEST_F(LevelCompletePopUpTest, ListenersGoWithThePopUp) {
    open(3, false);
    director->advanceTime(0.1);
    current->removeFromParent();
    director->stepFrames(1);
    // A late video event must not reach the destroyed pop-up.
    director->getEventDispatcher()->dispatchCustomEvent("videoAdSuccess");
    EXPECT_EQ(me_iCoinCount, 100);
}

} // namespace
