/*
 * Drives the small pop-ups and checks what they leave behind: settings switches and buttons, star
 * rating, the locked-power notice, the exit question and the review option. Most tests open a
 * pop-up through the fixture, activate its buttons directly and compare the names gathered in
 * results, which is shared by the pop-ups of a test and so is emptied before a fresh comparison.
 * The exit-screen and review tests put a RecordingHost on the scene and go through its manager
 * instead, letting time pass so that openings and closings can finish.
 */
#include "PopUpFixture.h"

#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ExitPopUp.h"
#include "popups/PopUpManager.h"
#include "popups/PopUpReview.h"
#include "popups/RatePopUp.h"
#include "popups/SettingPopUp.h"
#include "popups/UnlockPowerPopUp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using SmallPopUpTest = PopUpFixture;

TEST_F(SmallPopUpTest, SwitchesTakeEffectAndPersistAcrossARestart) {
    auto* game = GameController::getInstance();
    game->setSFXEnabled(true);
    game->setBGMEnabled(true);
    // The notification state exists twice, as a global and as a stored value; both start on, so
    // the first off mark has to come from the tap.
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
    // The fallback true is the opposite of what is expected below, so a switch that was not saved
    // would fail the check rather than slip through.
    me_bNotification = prefs()->getBoolForKey("Notification", true);
    // Both fields were just forced to true, so a false answer shows that the getters do not rely
    // on those fields alone.
    EXPECT_FALSE(game->isSFXEnabled());
    EXPECT_FALSE(game->isBGMEnabled());
    EXPECT_FALSE(me_bNotification);
    // The second pop-up starts from the switched-off state, so its marks begin shown and each tap
    // has to clear one, the reverse of the first loop.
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

// The sound requests since the last call, as "op file".
Calls takeAudio() {
    auto* audio = engine::AudioEngine::getInstance();
    Calls calls;
    // Operation and file are joined by one space, and an empty file leaves that space at the end,
    // which is why stopMusic is matched by its beginning further down.
    for (const auto& call : audio->getRecordedCalls()) calls.push_back(call.op + " " + call.file);
    // Emptying the record after copying it limits the next call to newer requests.
    audio->clearRecordedCalls();
    return calls;
}

TEST_F(SmallPopUpTest, TheClickIsHeardOnlyWhenSoundComesOnAndMusicStopsAtOnce) {
    auto* game = GameController::getInstance();
    game->setSFXEnabled(true);
    game->setBGMEnabled(true);
    auto* popUp = open<SettingPopUp>();
    const std::string click = "playEffect Sound/sfx_button_click.mp3";
    // Drops whatever the setters and the opening requested, so the first measured list belongs to
    // the first tap.
    takeAudio();
    popUp->getButton("Sound")->activate();
    const Calls silent = takeAudio();
    EXPECT_EQ(std::count(silent.begin(), silent.end(), click), 0) << "switched off: silent";
    popUp->getButton("Sound")->activate();
    const Calls on = takeAudio();
    EXPECT_EQ(std::count(on.begin(), on.end(), click), 1) << "switched on: the click";
    popUp->getButton("Music")->activate();
    const Calls off = takeAudio();
    EXPECT_TRUE(std::any_of(off.begin(), off.end(), [](const std::string& c) { return c.rfind("stopMusic", 0) == 0; }));
    popUp->getButton("Music")->activate();
    // Just the last request is compared, so other sounds caused by the tap may come before the
    // music.
    EXPECT_EQ(takeAudio().back(), "playMusic Sound/bgm_gameBg.mp3");
}

TEST_F(SmallPopUpTest, SettingButtonsLeaveTheirResultNames) {
    const std::pair<const char*, const char*> rows[] = {{"Language", "Language"}, {"How to play", "HowtoPlay"},
                                                        {"Feedback", "Feedback"}, {"Rate", "Rate"},
                                                        {"Share", "Share"}};
    auto* popUp = open<SettingPopUp>();
    for (const auto& [label, result] : rows) {
        // All rows use the same open pop-up, so names left by the previous button must go before
        // the next comparison.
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
    // Low ratings turn the main button into Feedback, which calls the host and closes the pop-up
    // without marking the game as rated. High ratings turn it into Ratenow, which opens the store
    // and sets the rate flag but reports no close, hence the empty list.
    const Case cases[] = {{1, "Feedback", {"gameFeedBack"}, {"close"}, false},
                          {2, "Feedback", {"gameFeedBack"}, {"close"}, false},
                          {4, "Ratenow", {"OpenInStore"}, {}, true},
                          {5, "Ratenow", {"OpenInStore"}, {}, true}};
    for (const Case& c : cases) {
        // A high rating leaves this flag true, so it is reset to let every row prove its own
        // effect.
        GameController::getInstance()->setBoolForKey("rate", false);
        bridge.calls.clear();
        results.clear();
        auto* popUp = open<RatePopUp>();
        EXPECT_EQ(popUp->getMainButton()->getName(), "notNow");
        // Stars are indexed from zero: a rating of 4 activates index 3, after which indices 0 to 3
        // must be filled and the rest empty.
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
    // No star is touched here, so the main button still carries its first role, notNow.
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
        // Each answer gets its own host, because the calls are counted over the whole life of the
        // recording.
        auto* game = RecordingHost::create(SCREEN_GAME);
        scene->addChild(game);
        game->manager->LoadPopUp(POPUP_EXIT);
        seconds(0.5);
        auto* question = dynamic_cast<ExitPopUp*>(game->manager->getPopUp());
        ASSERT_NE(question, nullptr);
        (button == 0 ? question->getYesButton() : question->getNoButton())->activate();
        // The wait has to cover the closing and the further half second after which No resumes
        // play.
        seconds(0.9);
        // Counting one name lets the host record other calls too, yet still catches an answer that
        // is delivered twice.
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
    // The manager must return to POPUP_NONE and give the buttons back, or the next key press could
    // not ask the question again.
    seconds(0.6);
    EXPECT_EQ(menu->manager->getPopUpType(), POPUP_NONE);
    EXPECT_TRUE(menu->buttonsEnabled);
    menu->manager->OnKeyButtonPressed();
    seconds(0.5);
    auto* exit = dynamic_cast<ExitPopUp*>(menu->manager->getPopUp());
    ASSERT_NE(exit, nullptr);
    exit->getYesButton()->activate();
    // No frames run between the tap and this check, so Yes must request the end during the
    // activation itself.
    EXPECT_TRUE(director->isEnding());
}

TEST_F(SmallPopUpTest, APromotionCardEnlargesTheExitQuestion) {
    auto* popUp = open<ExitPopUp>();
    const float plain = popUp->getFrameRect().size.height;
    auto* card = engine::Node::create();
    popUp->setPromotionCard(card, 300.0f);
    // The card asks for 300 units; comparing with 299 leaves one unit for float rounding, so a
    // plain height of 400 must grow beyond 699.
    EXPECT_GT(popUp->getFrameRect().size.height, plain + 299.0f);
    EXPECT_EQ(card->getParent(), popUp);
    // The y axis points up, so a smaller y places the card below the answers.
    EXPECT_LT(card->getPositionY(), popUp->getYesButton()->getPositionY());
    popUp->getNoButton()->activate();
    EXPECT_EQ(results, Calls{"No"});
}

TEST_F(SmallPopUpTest, TheReviewOptionOpensAKindOverTheScreenThatOwnsIt) {
    EXPECT_EQ(PopUpReview::parseKind("POPUP_SETTINGS"), POPUP_SETTINGS);
    // Matching takes the whole name as written: a missing prefix, lower case or a trailing space
    // gives POPUP_NONE, the same answer as for an empty name.
    for (const char* unknown : {"", "SETTINGS", "popup_settings", "POPUP_NONE", "POPUP_SETTINGS "})
        EXPECT_EQ(PopUpReview::parseKind(unknown), POPUP_NONE) << unknown;
    EXPECT_EQ(PopUpReview::getOwnerScreen(POPUP_BONUS_WORD), SCREEN_GAME);
    EXPECT_EQ(PopUpReview::getOwnerScreen(POPUP_DAILY_REWARD), SCREEN_MENU);

    auto* menu = RecordingHost::create(SCREEN_MENU);
    scene->addChild(menu);
    // Opening needs a host for the requested screen in the running scene, and the menu is the one
    // host added here.
    EXPECT_FALSE(PopUpReview::openOnRunningScene(POPUP_BONUS_WORD, SCREEN_GAME)) << "no game screen is showing";
    EXPECT_TRUE(PopUpReview::openOnRunningScene(POPUP_SETTINGS, SCREEN_MENU));
    EXPECT_EQ(menu->manager->getPopUpType(), POPUP_SETTINGS);
    EXPECT_FALSE(menu->buttonsEnabled);
}

} // namespace
