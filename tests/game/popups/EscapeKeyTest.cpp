// Escape on the desktop closes the pop-up on top as its close button would; the phone's back key does not.
#include "PopUpFixture.h"

#include "localisation/LanguageTranslator.h"
#include "platform/desktop/DesktopEscapeKey.h"
#include "popups/ExitPopUp.h"
#include "popups/HowToPlayCard.h"
#include "popups/PopUpManager.h"
#include "popups/SettingPopUp.h"

#include "engine/events/KeyCode.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The escape key goes in after the base fixture has replaced the director and comes out before the
// base destroys it, so TearDown undoes the two steps of SetUp in reverse order.
class EscapeKeyTest : public PopUpFixture {
protected:
    void SetUp() override {
        PopUpFixture::SetUp();
        DesktopEscapeKey::install();
    }
    void TearDown() override {
        DesktopEscapeKey::uninstall();
        PopUpFixture::TearDown();
    }
    // Both the press and the release are sent, so a handler on either edge sees the key. The 0.6
    // seconds afterwards let a closing pop-up and its fading background finish before a test looks
    // at the manager.
    void escape() {
        director->injectKey(engine::KeyCode::Back, true);
        director->injectKey(engine::KeyCode::Back, false);
        seconds(0.6);
    }
    // Opens the pop-up straight through the manager and waits until its opening animation is over.
    // The scene keeps the returned host alive, so a test must not delete it.
    RecordingHost* openOn(eScreenType screen, PopUpType type) {
        auto* host = RecordingHost::create(screen);
        scene->addChild(host);
        host->manager->LoadPopUp(type);
        seconds(0.5);
        return host;
    }
    // Matches the whole recorded string, so a call stored with a suffix, such as
    // "UpdateMenuData:3", is found only under that full text.
    static bool heard(const RecordingHost* host, const std::string& call) {
        return std::find(host->calls.begin(), host->calls.end(), call) != host->calls.end();
    }
};

struct EscapeCase {
    const char* what;
    eScreenType screen;
    PopUpType type;
    bool closes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's text for a
// parameter instead of its raw bytes.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.what; }

class EscapeClosesThePopUpOnTop : public EscapeKeyTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeClosesThePopUpOnTop, AsItsCloseButtonWould) {
    const EscapeCase& c = GetParam();
    // The preference is false only in the language row, which needs the question of a first
    // launch; the other rows run as if a language had been chosen before.
    prefs()->setBoolForKey("FIRST_LANG", c.type != POPUP_LANGUAGE);
    RecordingHost* host = openOn(c.screen, c.type);
    // Without this stop a pop-up that failed to open would leave POPUP_NONE, and the rows that
    // expect closing would pass without testing Escape.
    ASSERT_EQ(host->manager->getPopUpType(), c.type);
    escape();
    EXPECT_EQ(host->manager->getPopUpType(), c.closes ? POPUP_NONE : c.type) << c.what;
    EXPECT_FALSE(heard(host, "backBtnCallback")) << "the screen's back key stays out of it";
    if (c.closes) {
        EXPECT_TRUE(host->buttonsEnabled) << c.what;
    }
}

// The name generator uses the row's index because the descriptions contain spaces, which
// GoogleTest does not accept in test names. The rows therefore run as 0 to 5, and inserting one in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, EscapeClosesThePopUpOnTop,
    ::testing::Values(EscapeCase{"settings on the menu", SCREEN_MENU, POPUP_SETTINGS, true},
                      EscapeCase{"free coins in a level", SCREEN_GAME, POPUP_FREE_COINS, true},
                      EscapeCase{"report word in a level", SCREEN_GAME, POPUP_REPORT_WORD, true},
                      EscapeCase{"the exit question answers No", SCREEN_MENU, POPUP_EXIT, true},
                      EscapeCase{"the locked power's notice takes its OK", SCREEN_GAME, POPUP_UNLOCK_POWER, true},
                      EscapeCase{"the first-launch language question stays", SCREEN_MENU, POPUP_LANGUAGE, false}),
    [](const auto& info) { return std::to_string(info.index); });

// Runs the same key twice, first with the escape installed and no pop-up, then uninstalled with
// the settings open. TearDown uninstalls once more, so uninstalling twice must stay harmless.
TEST_F(EscapeKeyTest, WithoutAPopUpEscapeIsTheBackKey) {
    auto* host = RecordingHost::create(SCREEN_MENU);
    scene->addChild(host);
    escape();
    EXPECT_EQ(host->manager->getPopUpType(), POPUP_NONE) << "the host's own back handler decides, not the escape";
    DesktopEscapeKey::uninstall();
    host->manager->LoadPopUp(POPUP_SETTINGS);
    seconds(0.5);
    escape();
    EXPECT_EQ(host->manager->getPopUpType(), POPUP_SETTINGS) << "the phone's back key leaves pop-ups alone";
}

// Two escapes are needed for two layers: the first takes away the card and leaves the settings,
// the second closes the settings.
TEST_F(EscapeKeyTest, HowToPlayShowsACardThatEscapeClosesFirst) {
    RecordingHost* host = openOn(SCREEN_MENU, POPUP_SETTINGS);
    auto* settings = dynamic_cast<SettingPopUp*>(host->manager->getPopUp());
    ASSERT_NE(settings, nullptr);
    settings->getButton("How to play")->activate();
    auto* card = settings->getChildByName<HowToPlayCard>(HowToPlayCard::kName);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(host->manager->getPopUpType(), POPUP_SETTINGS) << "the settings stay below the card";
    escape();
    // The card is looked up by name again because the earlier pointer may no longer be valid once
    // the card has been removed.
    EXPECT_EQ(settings->getChildByName(HowToPlayCard::kName), nullptr) << "the card is gone";
    EXPECT_EQ(host->manager->getPopUpType(), POPUP_SETTINGS);
    escape();
    EXPECT_EQ(host->manager->getPopUpType(), POPUP_NONE);
}

TEST_F(EscapeKeyTest, TheLevelsExitQuestionSaysItGoesBackToTheMap) {
    // The screen name and the translations are set before openOn, since the question's text is
    // read right after the pop-up is built. The screen name is a global, so it is set to the
    // menu's at the end for the tests that follow.
    me_strScreenName = "GameScreen";
    LanguageTranslator::getInstance()->LoadTranslationFile();
    RecordingHost* game = openOn(SCREEN_GAME, POPUP_EXIT);
    auto* question = dynamic_cast<ExitPopUp*>(game->manager->getPopUp());
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->getMessageLabel(), nullptr);
    EXPECT_EQ(question->getMessageLabel()->getString(), "Leave this level and go back to the map?");
    me_strScreenName = "MenuScreen";
}

} // namespace
