#include "AppTestEnv.h"

#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "app/Globals.h"
#include "app/MainMenuScene.h"
#include "goals/DayRule.h"
#include "localisation/LanguagePopUp.h"
#include "localisation/LanguageTranslator.h"
#include "popups/MenuLayer.h"
#include "popups/PopUpManager.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>

namespace {
engine::Director* director() { return engine::Director::getInstance(); }
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Rect box = node->getBoundingBox();
    director()->injectTap(node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    AppTestEnv::advance(0.2);
}

class MenuLayerTest : public ::testing::Test {
protected:
    void TearDown() override { GameController::getInstance()->setTimeSource({}); }

    MenuLayer* menu() const {
        auto* scene = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
        return scene ? scene->getMenuLayer() : nullptr;
    }
    // A menu shown on its own, as after the country picker's back button.
    MenuLayer* showMenu() {
        auto* scene = MainMenuScene::create();
        director()->runWithScene(scene);
        AppTestEnv::advance(0.1);
        return scene->getMenuLayer();
    }
    bool hostCalled(const std::string& call) const {
        return std::find(env.host.calls.begin(), env.host.calls.end(), call) != env.host.calls.end();
    }

    AppTestEnv env;
};

TEST_F(MenuLayerTest, FirstLaunchAsksForTheLanguageWithoutAWayOutButConfirm) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    AppTestEnv::advance(4.0);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(hostCalled("screen:MenuScreen"));
    PopUpManager* popups = menu()->getPopUpManager();
    ASSERT_EQ(popups->getPopUpType(), POPUP_LANGUAGE);
    auto* picker = dynamic_cast<LanguagePopUp*>(popups->getPopUp());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->getCloseButton()->isVisible());
    EXPECT_EQ(picker->getPendingLanguage(), "ENGLISH");
    EXPECT_FALSE(prefs()->getBoolForKey("FROM_LAUNCH", true));
    EXPECT_FALSE(menu()->areButtonsEnabled());

    tap(picker->getLanguageButtons().at(1));
    EXPECT_EQ(picker->getPendingLanguage(), "HINDI");
    EXPECT_EQ(prefs()->getStringForKey("Language", ""), "ENGLISH") << "nothing is stored before Confirm";
    tap(picker->getConfirmButton());
    AppTestEnv::advance(1.0);
    EXPECT_EQ(prefs()->getStringForKey("Language", ""), "HINDI");
    EXPECT_TRUE(prefs()->getBoolForKey("FIRST_LANG", false));
    EXPECT_EQ(me_Language, "HINDI");
    EXPECT_TRUE(prefs()->getBoolForKey("once_for_data", false)) << "the one-time reset follows the first choice";
    // The menu was built again in Hindi: its own manager, with nothing open.
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->getPopUpManager()->getPopUpType(), POPUP_NONE);
    EXPECT_TRUE(menu()->areButtonsEnabled());

    showMenu();
    AppTestEnv::advance(1.0);
    EXPECT_NE(menu()->getPopUpManager()->getPopUpType(), POPUP_LANGUAGE) << "asked once only";
}

// Every text the screen shows, with the names of the nodes that hold it.
void collectTexts(engine::Node* node, std::vector<std::string>& texts) {
    if (!node || !node->isVisible()) return;
    if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
    if (auto* button = dynamic_cast<engine::Button*>(node)) texts.push_back(button->getTitleText());
    for (engine::Node* child : node->getChildren()) collectTexts(child, texts);
}

bool hasLatinLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

class FirstMenuLanguageTest : public ::testing::TestWithParam<const char*> {
protected:
    AppTestEnv env;
};

TEST_P(FirstMenuLanguageTest, TheFirstMenuSpeaksTheLanguageJustChosen) {
    // The first screen a new player sees after the language question: none of its texts may stay English.
    const std::string language = GetParam();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    AppTestEnv::advance(4.0);
    auto* scene = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    auto* picker = dynamic_cast<LanguagePopUp*>(scene->getMenuLayer()->getPopUpManager()->getPopUp());
    ASSERT_NE(picker, nullptr);
    const auto& names = LanguagePopUp::kLanguageNames;
    const auto index = size_t(std::find(names.begin(), names.end(), language) - names.begin());
    ASSERT_LT(index, names.size());
    picker->getScrollView()->jumpToPercentVertical(index > 4 ? 100.0f : 0.0f);
    tap(picker->getLanguageButtons().at(index));
    tap(picker->getConfirmButton());
    AppTestEnv::advance(0.5);
    ASSERT_EQ(me_Language, language);
    scene = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> texts;
    collectTexts(scene, texts);
    EXPECT_GT(texts.size(), 3u);
    for (const std::string& text : texts) EXPECT_FALSE(hasLatinLetter(text)) << language << ": \"" << text << '"';
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstMenuLanguageTest, ::testing::Values("TAMIL", "HINDI", "ODIA", "GUJARATI"));

TEST_F(MenuLayerTest, APickedLanguageHoldsOnlyOnceTheHostHasItsFiles) {
    // A host that fetches a language's files (the browser) answers later, or with a failure without a network.
    env.host.holdLanguages = true;
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    AppTestEnv::advance(4.0);
    ASSERT_NE(menu(), nullptr);
    auto* picker = dynamic_cast<LanguagePopUp*>(menu()->getPopUpManager()->getPopUp());
    ASSERT_NE(picker, nullptr);
    const auto asked = [&] {
        return std::count(env.host.calls.begin(), env.host.calls.end(), "prepareLanguage:TAMIL");
    };
    const std::string told = "toast:" + LanguageTranslator::getInstance()->getTranslatorStringWithTag("NoInternet");
    tap(picker->getLanguageButtons().at(4)); // TAMIL
    for (const bool ready : {false, true}) {
        tap(picker->getConfirmButton());
        tap(picker->getConfirmButton());
        AppTestEnv::advance(1.0);
        EXPECT_EQ(asked(), ready ? 2 : 1) << "a second press while the files come asks no more";
        EXPECT_EQ(prefs()->getStringForKey("Language", ""), "ENGLISH") << "nothing changes while they come";
        EXPECT_EQ(menu()->getPopUpManager()->getPopUpType(), POPUP_LANGUAGE);
        ASSERT_EQ(env.host.languageAnswers.size(), 1u);
        auto answer = std::move(env.host.languageAnswers.front());
        env.host.languageAnswers.clear();
        answer(ready);
        AppTestEnv::advance(1.0);
        EXPECT_EQ(prefs()->getStringForKey("Language", ""), ready ? "TAMIL" : "ENGLISH") << ready;
        EXPECT_EQ(me_Language, ready ? "TAMIL" : "ENGLISH") << ready;
        EXPECT_EQ(menu()->getPopUpManager()->getPopUpType(), ready ? POPUP_NONE : POPUP_LANGUAGE) << ready;
        EXPECT_EQ(std::count(env.host.calls.begin(), env.host.calls.end(), told), 1)
            << "without the files the player is told, and may try again";
    }
}

TEST_F(MenuLayerTest, ProgressRestoredBeforeTheFirstLanguageChoiceSurvivesIt) {
    // A player signs in on a computer that never ran the game and the cloud answers before the language question.
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    AppTestEnv::advance(4.0);
    ASSERT_NE(menu(), nullptr);
    ASSERT_EQ(menu()->getPopUpManager()->getPopUpType(), POPUP_LANGUAGE);
    prefs()->setStringForKey("connectAs", "facebook");
    prefs()->setStringForKey("facebookID", "u00000000000000aa");
    GameController::getInstance()->updateUserDataInGame(
        R"({"u00000000000000aa":{"ENGLISH":{"currentLevel":6,"coinCount":900}}})");
    auto* stats = StatsManager::getInstance();
    const std::string first = "America"; // the first country of the English journey
    ASSERT_EQ(stats->getPlayedLevelCountForCountries(first), 6);

    auto* picker = dynamic_cast<LanguagePopUp*>(menu()->getPopUpManager()->getPopUp());
    ASSERT_NE(picker, nullptr);
    tap(picker->getConfirmButton());
    AppTestEnv::advance(1.0);
    ASSERT_EQ(menu()->getPopUpManager()->getPopUpType(), POPUP_NONE);
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 6);
    EXPECT_EQ(stats->getPlayedLevelCountForCountries(first), 6) << "the first choice keeps the restored levels";
    EXPECT_TRUE(stats->getClaimedGiftInLangForCountries(first, 0)) << "and the gift they paid";
    EXPECT_EQ(stats->getUnlockedGiftsCountInLangForCountries(first), 1);
    EXPECT_EQ(me_iCoinCount, 900);
}

TEST_F(MenuLayerTest, LanguageListOpensAtTheStoredLanguage) {
    struct Case {
        const char* stored;
        float percent;
        bool up, down;
    };
    prefs()->setBoolForKey("FIRST_LANG", true);
    for (const Case& c : {Case{"ENGLISH", 0.0f, false, true}, Case{"MARATHI", 60.0f, true, true},
                          Case{"GUJARATI", 100.0f, true, false}}) {
        prefs()->setStringForKey("Language", c.stored);
        showMenu();
        auto* picker = new LanguagePopUp([] {});
        menu()->addChild(picker);
        picker->release();
        EXPECT_NEAR(picker->getScrollView()->getScrolledPercentVertical(), c.percent, 0.5f) << c.stored;
        EXPECT_EQ(picker->getUpArrow()->isEnabled(), c.up) << c.stored;
        EXPECT_EQ(picker->getDownArrow()->isEnabled(), c.down) << c.stored;
        EXPECT_TRUE(picker->getCloseButton()->isVisible());
    }
}

TEST_F(MenuLayerTest, TheLanguageListsArrowsGoAPageAndTheWheelScrollsIt) {
    prefs()->setBoolForKey("FIRST_LANG", true);
    showMenu();
    auto* picker = new LanguagePopUp([] {});
    menu()->addChild(picker);
    picker->release();
    AppTestEnv::advance(0.1);
    engine::ScrollView* list = picker->getScrollView();
    ASSERT_FLOAT_EQ(list->getScrolledPercentVertical(), 0.0f);
    tap(picker->getDownArrow());
    AppTestEnv::advance(0.6);
    const float page = list->getScrolledPercentVertical();
    EXPECT_GT(page, 10.0f);
    EXPECT_LT(page, 90.0f) << "a page, not the end of the list: the languages between stay reachable";
    EXPECT_TRUE(picker->getUpArrow()->isEnabled());
    EXPECT_TRUE(picker->getDownArrow()->isEnabled());
    tap(picker->getUpArrow());
    AppTestEnv::advance(0.6);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 0.0f);
    EXPECT_FALSE(picker->getUpArrow()->isEnabled());

    const engine::Rect box = list->getBoundingBox();
    const engine::Vec2 middle = list->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    director()->injectScroll(middle, -3.0f);
    AppTestEnv::advance(0.1);
    EXPECT_GT(list->getScrolledPercentVertical(), 0.0f) << "the wheel turns the list under the pointer";
}

TEST_F(MenuLayerTest, ClosingTheLanguageListChangesNothing) {
    prefs()->setBoolForKey("FIRST_LANG", true);
    prefs()->setStringForKey("Language", "TAMIL");
    me_Language = "TAMIL";
    showMenu();
    bool closed = false;
    auto* picker = new LanguagePopUp([&] { closed = true; });
    menu()->addChild(picker);
    picker->release();
    picker->languageBtnCallback(picker->getLanguageButtons().at(8));
    EXPECT_EQ(picker->getPendingLanguage(), "ODIA");
    picker->OnButtonPressed(picker->getCloseButton());
    EXPECT_TRUE(closed);
    EXPECT_EQ(picker->getResultName(), "close");
    EXPECT_EQ(prefs()->getStringForKey("Language", ""), "TAMIL");
    EXPECT_EQ(me_Language, "TAMIL");
}

TEST_F(MenuLayerTest, UpdateCheckWaitsThreeDaysAndTreatsAnUnreadableStampAsDue) {
    const std::time_t now = 1800000000;
    GameController::getInstance()->setTimeSource([=] { return now; });
    prefs()->setBoolForKey("FIRST_LANG", true);
    prefs()->setBoolForKey("AppUpdateTime", true);
    struct Case {
        std::string stamp;
        bool checks;
    };
    const Case cases[] = {{DayRule::formatMoment(now - 3600), false},
                          {DayRule::formatMoment(now - MenuLayer::kUpdateCheckSeconds + 1), false},
                          {DayRule::formatMoment(now - MenuLayer::kUpdateCheckSeconds), true},
                          {"not a moment", true},
                          {"", true}};
    for (const Case& c : cases) {
        env.host.calls.clear();
        prefs()->setStringForKey("appUpdateTime", c.stamp);
        showMenu();
        EXPECT_EQ(hostCalled("checkForGameUpdate"), c.checks) << c.stamp;
        const std::string after = prefs()->getStringForKey("appUpdateTime", "");
        EXPECT_EQ(after, c.checks ? DayRule::formatMoment(now) : c.stamp) << c.stamp;
    }
}

TEST_F(MenuLayerTest, DailyRewardFollowsTheDayRule) {
    const std::time_t now = 1800000000;
    GameController::getInstance()->setTimeSource([=] { return now; });
    prefs()->setBoolForKey("FIRST_LANG", true);
    struct Case {
        long long ago;
        bool available, restart;
    };
    for (const Case& c : {Case{86400, false, false}, Case{86401, true, false}, Case{172801, true, true}}) {
        prefs()->setStringForKey("REWARD_START_TIME", DayRule::formatMoment(now - c.ago));
        prefs()->setBoolForKey("REWARD_DAY_1", false);
        prefs()->setBoolForKey("REWARD_DAY_3", true);
        me_bDailyRewardAvailable = false;
        showMenu();
        EXPECT_EQ(me_bDailyRewardAvailable, c.available) << c.ago;
        EXPECT_EQ(prefs()->getBoolForKey("DailyRewardAvailable", !c.available), c.available) << c.ago;
        EXPECT_EQ(prefs()->getBoolForKey("REWARD_DAY_1", false), c.restart) << c.ago;
        EXPECT_EQ(prefs()->getBoolForKey("REWARD_DAY_3", false), !c.restart) << c.ago;
    }
}

TEST_F(MenuLayerTest, PollClearsTheHostsFlagsButNotThePlayersSetting) {
    prefs()->setBoolForKey("FIRST_LANG", true);
    prefs()->setBoolForKey("Notification", true);
    prefs()->setBoolForKey(MenuLayer::kNotificationOpenedKey, true);
    prefs()->setIntegerForKey("openNotification", 1);
    prefs()->setBoolForKey("UserPredict", true);
    prefs()->setIntegerForKey("predictType", 2);
    MenuLayer* layer = showMenu();
    AppTestEnv::advance(1.2);
    EXPECT_FALSE(prefs()->getBoolForKey(MenuLayer::kNotificationOpenedKey, true));
    EXPECT_TRUE(prefs()->getBoolForKey("Notification", false)) << "the setting is the player's";
    EXPECT_FALSE(prefs()->getBoolForKey("UserPredict", true));
    AppTestEnv::advance(1.0);
    EXPECT_EQ(layer->getPopUpManager()->getPopUpType(), POPUP_NONE) << "only type 1 is a gift";

    // An action the game does not know leaves the flag for whoever handles it.
    prefs()->setBoolForKey(MenuLayer::kNotificationOpenedKey, true);
    prefs()->setIntegerForKey("openNotification", 4);
    AppTestEnv::advance(1.2);
    EXPECT_TRUE(prefs()->getBoolForKey(MenuLayer::kNotificationOpenedKey, false));
}

TEST_F(MenuLayerTest, TheLockedLeaderboardSaysWhatOpensItAndOpensAfterTenLevels) {
    const std::string locked = "toast:Finish 10 levels to open the leaderboard";
    for (const auto& [levels, open] : std::vector<std::pair<int, bool>>{{9, false}, {10, true}}) {
        AppDelegate app;
        prefs()->setIntegerForKey("levelNumENGLISH", levels);
        prefs()->setBoolForKey("dailyTask", true);  // its tutorial would hold the screen
        MenuLayer* layer = AppTestEnv::launchToMainMenu(app);
        ASSERT_NE(layer, nullptr);
        env.host.calls.clear();
        ASSERT_TRUE(layer->getLeaderboardButton()->isEnabled()) << "the \"?\" answers a tap too";
        tap(layer->getLeaderboardButton());
        EXPECT_EQ(hostCalled(locked), !open) << levels;
        if (!open) {
            EXPECT_EQ(layer->getPopUpManager()->getPopUpType(), POPUP_NONE);
        }
        layer->setEnableButtons(false);
        EXPECT_FALSE(layer->getLeaderboardButton()->isEnabled());
    }
}

TEST_F(MenuLayerTest, TheCalendarsMonthAndTheLogosMottoSpeakThePlayersLanguage) {
    AppDelegate app;
    ASSERT_NE(AppTestEnv::launchToMainMenu(app), nullptr);
    // The player switches to Hindi; the menu is built again in it.
    me_Language = "HINDI";
    auto* translator = LanguageTranslator::getInstance();
    translator->LoadTranslationFile();
    MenuLayer* layer = showMenu();
    const std::time_t now = GameController::getInstance()->currentTime();
    std::tm today{};
    localtime_r(&now, &today);
    auto* month = layer->getDailyEventButton()->getChildByName<engine::Label>("month");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->getString(), translator->getTranslatorStringWithTag(GameController::getInstance()->getMonthName(today.tm_mon)));
    EXPECT_NE(month->getString(), GameController::getInstance()->getMonthName(today.tm_mon)) << "not the English month";
    bool motto = false;
    for (engine::Node* child : layer->getChildren())
        if (auto* label = child->getChildByName<engine::Label>("motto"))
            motto = label->getString() == translator->getTranslatorStringWithTag("WordJourney");
    EXPECT_TRUE(motto) << "the ribbon under the logo says the motto in Hindi";
    me_Language = "ENGLISH";
    translator->LoadTranslationFile();
}

TEST_F(MenuLayerTest, TheCoinCountersPlusOpensTheFreeCoins) {
    AppDelegate app;
    MenuLayer* layer = AppTestEnv::launchToMainMenu(app);
    ASSERT_NE(layer, nullptr);
    tap(layer->getCoinButton());
    AppTestEnv::advance(0.5);
    EXPECT_EQ(layer->getPopUpManager()->getPopUpType(), POPUP_FREE_COINS);
    EXPECT_FALSE(layer->areButtonsEnabled());
}

} // namespace
