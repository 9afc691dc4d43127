#include "PopUpTestHost.h"
#include "WorldTestEnv.h"

#include "ads/FreeCoinsPopUp.h"
#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "online/ReportWordPopUp.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ExitPopUp.h"
#include "popups/PopUpManager.h"
#include "popups/RatePopUp.h"
#include "popups/SettingPopUp.h"
#include "popups/UnlockPowerPopUp.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItemSprite.h"

#include "../RecordingPopUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

// The small pop-ups over an empty scene, with a recording host bridge and every close recorded.
class SmallPopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrames(1);
        m_fScale = 1.0f;
        me_Language = "ENGLISH";
        me_iCoinCount = 100;
        prefs()->setIntegerForKey("Coins", 100);
        GameController::getInstance()->m_bVideoAdAvailable = false;
        InterfaceManagerInstance::getInstance()->setInterfaceManager(&bridge);
    }
    void TearDown() override {
        InterfaceManagerInstance::getInstance()->setInterfaceManager(nullptr);
        GameController::getInstance()->m_bVideoAdAvailable = false;
        engine::Director::destroyInstance();
    }

    template <typename T> T* open() { return openRecordingPopUp<T>(scene, results); }
    void seconds(double s) { director->advanceTime(s); }

    WorldTestEnv env{true};
    RecordingBridge bridge;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    Calls results;
};

TEST_F(SmallPopUpTest, SwitchesTakeEffectAndPersistAcrossARestart) {
    auto* game = GameController::getInstance();
    game->setSFXEnabled(true);
    game->setBGMEnabled(true);
    me_bNotification = true;
    prefs()->setBoolForKey("Notification", true);
    auto* popUp = open<SettingPopUp>();
    for (const char* name : {"Sound", "Music", "Notification"}) {
        EXPECT_FALSE(popUp->isOffMarkShown(name)) << name;
        popUp->getButton(name)->activate();
        EXPECT_TRUE(popUp->isOffMarkShown(name)) << name;
    }
    EXPECT_TRUE(results.empty()) << "switches leave the pop-up open";

    // A restart reads every switch back from the store, and the marks follow.
    game->m_bSFXEnabled = game->m_bBGMEnabled = true;
    me_bNotification = prefs()->getBoolForKey("Notification", true);
    EXPECT_FALSE(game->isSFXEnabled());
    EXPECT_FALSE(game->isBGMEnabled());
    EXPECT_FALSE(me_bNotification);
    auto* again = open<SettingPopUp>();
    for (const char* name : {"Sound", "Music", "Notification"}) {
        EXPECT_TRUE(again->isOffMarkShown(name)) << name;
        again->getButton(name)->activate();
        EXPECT_FALSE(again->isOffMarkShown(name)) << name;
    }
    EXPECT_TRUE(game->isSFXEnabled());
    EXPECT_TRUE(game->isBGMEnabled());
    EXPECT_TRUE(prefs()->getBoolForKey("Notification", false));
}

TEST_F(SmallPopUpTest, SettingButtonsLeaveTheirResultNames) {
    const std::pair<const char*, const char*> rows[] = {{"Language", "Language"}, {"How to play", "HowtoPlay"},
                                                        {"Feedback", "Feedback"}, {"Rate", "Rate"},
                                                        {"Share", "Share"}};
    auto* popUp = open<SettingPopUp>();
    for (const auto& [label, result] : rows) {
        results.clear();
        ASSERT_NE(popUp->getButton(label), nullptr) << label;
        popUp->getButton(label)->activate();
        EXPECT_EQ(results, Calls{result}) << label;
    }
}

TEST_F(SmallPopUpTest, RatingByStarsLeadsToFeedbackOrTheStore) {
    struct Case {
        int star;
        const char* buttonName;
        Calls host;
        Calls closes;
        bool rated;
    };
    const Case cases[] = {{1, "Feedback", {"gameFeedBack"}, {"close"}, false},
                          {2, "Feedback", {"gameFeedBack"}, {"close"}, false},
                          {4, "Ratenow", {"OpenInStore"}, {}, true},
                          {5, "Ratenow", {"OpenInStore"}, {}, true}};
    for (const Case& c : cases) {
        GameController::getInstance()->setBoolForKey("rate", false);
        bridge.calls.clear();
        results.clear();
        auto* popUp = open<RatePopUp>();
        EXPECT_EQ(popUp->getMainButton()->getName(), "notNow");
        popUp->getStars()[static_cast<size_t>(c.star - 1)]->activate();
        for (size_t i = 0; i < popUp->getStars().size(); ++i)
            EXPECT_EQ(popUp->getStars()[i]->getName(), static_cast<int>(i) < c.star ? "fill" : "empty") << c.star;
        EXPECT_EQ(popUp->getMainButton()->getName(), c.buttonName);
        popUp->getMainButton()->activate();
        EXPECT_EQ(bridge.calls, c.host) << c.star;
        EXPECT_EQ(results, c.closes) << c.star;
        EXPECT_EQ(GameController::getInstance()->getBoolForKey("rate", false), c.rated) << c.star;
        popUp->removeFromParent();
    }
    auto* untouched = open<RatePopUp>();
    results.clear();
    untouched->getMainButton()->activate();
    EXPECT_EQ(results, Calls{"close"}) << "Not now closes without a rating";
}

TEST_F(SmallPopUpTest, TheLockedPowerNoticeClosesOnOk) {
    auto* popUp = open<UnlockPowerPopUp>();
    popUp->getOkButton()->activate();
    EXPECT_EQ(results, Calls{"close"});
}

TEST_F(SmallPopUpTest, TheExitQuestionOnTheMenuAndTheGameScreen) {
    // The game screen: Yes leaves the level, No goes back to play half a second after the close.
    for (const auto& [button, expected] : {std::pair{0, "UnloadPopUpAndExitGame"}, std::pair{1, "onNoFromExitPopUp"}}) {
        auto* game = RecordingHost::create(SCREEN_GAME);
        scene->addChild(game);
        game->manager->LoadPopUp(POPUP_EXIT);
        seconds(0.5);
        auto* question = dynamic_cast<ExitPopUp*>(game->manager->getPopUp());
        ASSERT_NE(question, nullptr);
        (button == 0 ? question->getYesButton() : question->getNoButton())->activate();
        seconds(0.9);
        EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), expected), 1) << expected;
        game->removeFromParent();
    }

    // The menu: the back key asks; No stays, Yes ends the app.
    auto* menu = RecordingHost::create(SCREEN_MENU);
    scene->addChild(menu);
    menu->manager->OnKeyButtonPressed();
    ASSERT_EQ(menu->manager->getPopUpType(), POPUP_EXIT);
    EXPECT_FALSE(menu->buttonsEnabled);
    menu->manager->OnKeyButtonPressed();
    EXPECT_EQ(menu->manager->getPopUpType(), POPUP_EXIT) << "pressed again, nothing happens";
    seconds(0.5);
    dynamic_cast<ExitPopUp*>(menu->manager->getPopUp())->getNoButton()->activate();
    seconds(0.6);
    EXPECT_EQ(menu->manager->getPopUpType(), POPUP_NONE);
    EXPECT_TRUE(menu->buttonsEnabled);
    menu->manager->OnKeyButtonPressed();
    seconds(0.5);
    auto* exit = dynamic_cast<ExitPopUp*>(menu->manager->getPopUp());
    ASSERT_NE(exit, nullptr);
    exit->getYesButton()->activate();
    EXPECT_TRUE(director->isEnding());
}

TEST_F(SmallPopUpTest, APromotionCardEnlargesTheExitQuestion) {
    auto* popUp = open<ExitPopUp>();
    const float plain = popUp->getFrameRect().size.height;
    auto* card = engine::Node::create();
    popUp->setPromotionCard(card, 300.0f);
    EXPECT_GT(popUp->getFrameRect().size.height, plain + 299.0f);
    EXPECT_EQ(card->getParent(), popUp);
    EXPECT_LT(card->getPositionY(), popUp->getYesButton()->getPositionY());
    popUp->getNoButton()->activate();
    EXPECT_EQ(results, Calls{"No"});
}

TEST_F(SmallPopUpTest, AVideoPaysTwentyFreeCoinsOnceAndCloses) {
    auto* dispatcher = director->getEventDispatcher();
    auto* popUp = open<FreeCoinsPopUp>();
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled()) << "no video ready";
    GameController::getInstance()->m_bVideoAdAvailable = true;
    dispatcher->dispatchCustomEvent("videoAdAvailable");
    EXPECT_TRUE(popUp->getWatchButton()->isEnabled());
    dispatcher->dispatchCustomEvent("videoAdFailure");
    EXPECT_TRUE(popUp->getWatchButton()->isEnabled()) << "another video is still ready";
    GameController::getInstance()->m_bVideoAdAvailable = false;
    dispatcher->dispatchCustomEvent("videoAdSuccess");
    dispatcher->dispatchCustomEvent("videoAdSuccess");
    EXPECT_EQ(me_iCoinCount, 120);
    EXPECT_EQ(prefs()->getIntegerForKey("Coins"), 120);
    EXPECT_FALSE(popUp->getWatchButton()->isEnabled());
    EXPECT_FALSE(popUp->getCloseButton()->isEnabled());
    seconds(1.7);
    EXPECT_TRUE(results.empty());
    seconds(0.2);
    EXPECT_EQ(results, Calls{"close"});
}

TEST_F(SmallPopUpTest, AWordReportNeedsTextAndANetworkAndIsSentOnce) {
    StatsManager::getInstance()->setCurrentLevelLetters("C,A,T");
    auto* popUp = open<ReportWordPopUp>();
    popUp->sendButtonCallBack();
    EXPECT_EQ(bridge.calls, Calls{"toast:Please Enter your words"});

    auto* box = popUp->getEditBox();
    popUp->editBoxTextChanged(box, "CTA");
    popUp->editBoxTextChanged(box, "");
    EXPECT_EQ(popUp->getEnteredText(), "CTA") << "erasing keeps the last word";
    bridge.network = false;
    bridge.calls.clear();
    popUp->sendButtonCallBack();
    EXPECT_EQ(bridge.calls, Calls{"toast:Check your Internet"});
    EXPECT_TRUE(results.empty());

    bridge.network = true;
    bridge.calls.clear();
    popUp->sendButtonCallBack();
    popUp->sendButtonCallBack();
    EXPECT_EQ(bridge.calls, Calls{"event:reportword,level=C,A,T,userReport=CTA"});
    seconds(0.7);
    EXPECT_TRUE(results.empty());
    seconds(0.2);
    EXPECT_EQ(bridge.calls.back(), "toast:Thanks for Your Feedback");
    EXPECT_EQ(results, Calls{"close"});
}

} // namespace
