#include "GameScreenFixture.h"

#include "app/CW_LevelScene.h"
#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "localisation/LanguageTranslator.h"
#include "popups/PopUp.h"
#include "popups/PopUpManager.h"
#include "popups/PopUpRegistry.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/events/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

namespace {

using Words = std::vector<std::string>;

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

int count(const Words& items, const std::string& item) { return int(std::count(items.begin(), items.end(), item)); }

class HudTest : public GameScreenFixture {
protected:
    void openCat(int coins = 150) {
        writeWordList(R"([{"L":"C,A,T,S","W":["C,A,T","A,T","S,A,T"],"B":["T,A,S"]}])");
        openLevel(0, coins);
    }
};

TEST_F(HudTest, HintNeedsSeventyCoinsAndTakesThemOnlyForARevealedLetter) {
    openCat(69);
    tap(hud()->gethintButton());
    EXPECT_EQ(count(m_host.calls, "toast:Not Enough Coins"), 1);
    EXPECT_EQ(rowText(0), "..");
    EXPECT_EQ(me_iCoinCount, 69);

    me_iCoinCount = 70;
    tap(hud()->gethintButton());
    EXPECT_EQ(rowText(0), "A.");
    EXPECT_EQ(me_iCoinCount, 0);
    EXPECT_EQ(prefs()->getIntegerForKey("Coins", -1), 0);
    EXPECT_EQ(hud()->getcoinLabel()->getString(), "0");
    EXPECT_EQ(hud()->getcoinLabel()->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_FALSE(prefs()->getBoolForKey("TutorialHint", true));
    EXPECT_TRUE(prefs()->getBoolForKey("Tutorialshuffle", false));
    EXPECT_EQ(count(m_goalTags, "hints"), 1);
}

TEST_F(HudTest, AnotherLanguageConfirmedMidLevelLeavesForItsCountries) {
    openLevel();
    auto* director = engine::Director::getInstance();
    engine::Scene* game = director->getRunningScene();
    hud()->onLanguageChosen();
    advance(1.0);
    EXPECT_EQ(director->getRunningScene(), game) << "the same language plays on";
    me_Language = "HINDI";
    hud()->onLanguageChosen();
    advance(1.0);
    EXPECT_NE(dynamic_cast<CW_LevelScene*>(director->getRunningScene()), nullptr);
    me_Language = "ENGLISH";
}

TEST_F(HudTest, HintAndRevealAreIgnoredWhilePaused) {
    openCat(500);
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    hud()->hintBtnCallback(hud()->gethintButton());
    hud()->revealLettrBtnCallBack(hud()->getrevealButton());
    EXPECT_EQ(me_iCoinCount, 500);
    EXPECT_FALSE(wheel()->areCountsShown());
}

TEST_F(HudTest, RevealIsBoughtOncePerScreen) {
    openCat(149);
    tap(hud()->getrevealButton());
    EXPECT_FALSE(wheel()->areCountsShown());
    EXPECT_EQ(count(m_host.calls, "toast:Not Enough Coins"), 1);
    me_iCoinCount = 300;
    tap(hud()->getrevealButton());
    EXPECT_TRUE(wheel()->areCountsShown());
    EXPECT_EQ(me_iCoinCount, 150);
    EXPECT_FALSE(hud()->getrevealButton()->isEnabled());
    hud()->setEnableButtons(false);
    hud()->setEnableButtons(true);
    EXPECT_FALSE(hud()->getrevealButton()->isEnabled());
    tap(hud()->getrevealButton());
    EXPECT_EQ(me_iCoinCount, 150);
    EXPECT_EQ(count(m_goalTags, "Letter_A"), 1);
    EXPECT_EQ(toastText(), toastFor("RevealShown")) << "the greyed button says where the counts are";
}

TEST_F(HudTest, ALockedRevealButtonOpensOnlyTheUnlockOffer) {
    prefs()->setBoolForKey("TutorialREVEAL", true);
    openCat(500);
    EXPECT_TRUE(hud()->getrevealButton()->getChildByName("Lock")->isVisible());
    tap(hud()->getrevealButton());
    EXPECT_FALSE(wheel()->areCountsShown());
    EXPECT_EQ(me_iCoinCount, 500);
}

TEST_F(HudTest, ShuffleIsFreeAndBlockedForHalfASecond) {
    openCat(0);
    tap(hud()->getshuffleButton());
    EXPECT_FALSE(hud()->getshuffleButton()->isEnabled());
    EXPECT_TRUE(prefs()->getBoolForKey("shuffleused", false));
    advance(0.3);
    EXPECT_FALSE(hud()->getshuffleButton()->isEnabled());
    advance(0.3);
    EXPECT_TRUE(hud()->getshuffleButton()->isEnabled());
    EXPECT_EQ(me_iCoinCount, 0);
}

TEST_F(HudTest, BonusCounterShowsTwoDigitsAndTheClaimMarkAtTen) {
    struct Case {
        int words;
        const char* text;
        bool dot;
    };
    const Case cases[] = {{0, "00", false}, {7, "07", false}, {9, "09", false}, {10, "10", true}, {13, "13", true}};
    openCat();
    for (const Case& c : cases) {
        prefs()->setIntegerForKey("BonusWordsCount_ENGLISH", c.words);
        hud()->checkForBonusWordButton();
        EXPECT_EQ(hud()->getbonusLabel()->getString(), c.text);
        EXPECT_EQ(hud()->getbonusButton()->getChildByName("dot")->isVisible(), c.dot) << c.words;
    }
}

TEST_F(HudTest, ANewToastReplacesTheOneOnShow) {
    openCat();
    hud()->createToast("wrongToast");
    advance(0.5);
    ASSERT_FLOAT_EQ(hud()->gettoastLbl()->getScale(), 1.0f);
    hud()->createToast("bonusToast");
    EXPECT_EQ(toastText(), toastFor("bonusToast"));
    EXPECT_FLOAT_EQ(hud()->gettoastLbl()->getScale(), 0.0f); // it grows in again from the start
    advance(1.0);
    EXPECT_EQ(toastText(), toastFor("bonusToast")); // the first toast's end does not cut the second one short
    advance(1.3);
    EXPECT_EQ(hud()->gettoastLbl(), nullptr);
}

TEST_F(HudTest, CombosShowEachPictureOnceThenTheLastOneForEver) {
    writeWordList(R"([{"L":"C,A,T,S,E","W":["A,T","C,A,T","S,A,T","E,A,T","T,E,A","S,E,A","A,C,E","C,A,S,E"]}])");
    openLevel(0, 0);
    const Words words[] = {{"A", "T"}, {"C", "A", "T"}, {"S", "A", "T"}, {"E", "A", "T"}, {"T", "A"}, {"T", "E", "A"},
                           {"S", "E", "A"}, {"A", "C", "E"}};
    const char* pictures[] = {"", "word_win_0.png", "word_win_1.png", "word_win_2.png", "word_win_2.png",
                              "word_win_2.png", "word_win_3.png", "word_win_4.png"};
    for (size_t i = 0; i < std::size(words); ++i) {
        dragWord(words[i]);
        EXPECT_EQ(hud()->getLastComboPicture(), pictures[i]) << i;
    }
    for (const char* tag : {"good", "great", "amazing", "awesome"}) EXPECT_EQ(count(m_goalTags, tag), 1) << tag;
}

// The praise the combo pictures once carried in English is a label in the player's language over the picture.
engine::Label* findPraise(engine::Node* node) {
    if (!node) return nullptr;
    if (node->getName() == "praise") return dynamic_cast<engine::Label*>(node);
    for (engine::Node* child : node->getChildren())
        if (engine::Label* found = findPraise(child)) return found;
    return nullptr;
}

TEST_F(HudTest, TheComboPraiseIsWrittenInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* file;
        const char* praise;
    };
    for (const Case& c : {Case{"ENGLISH", "English_Data.json", "GOOD!"}, Case{"HINDI", "Hindi_Data.json", "बढ़िया!"},
                          Case{"TAMIL", "Tamil_Data.json", "நன்று!"}}) {
        me_Language = c.language;
        LanguageTranslator::getInstance()->LoadTranslationFile();
        writeWordList(R"([{"L":"C,A,T","W":["A,T","C,A,T"],"B":[]}])", c.file);
        openLevel(0, 0);
        dragWord({"A", "T"});
        dragWord({"C", "A", "T"});
        ASSERT_EQ(hud()->getLastComboPicture(), "word_win_0.png") << c.language;
        engine::Label* praise = findPraise(hud());
        ASSERT_NE(praise, nullptr) << c.language;
        EXPECT_EQ(praise->getString(), c.praise);
        EXPECT_TRUE(praise->getParent()->isCascadeOpacityEnabled()) << "it fades with its picture";
    }
    me_Language = "ENGLISH";
    LanguageTranslator::getInstance()->LoadTranslationFile();
}

TEST_F(HudTest, RepeatedWrongWordsOfferTheWordReport) {
    // Without the report's class the offer opens nothing and play goes on, so the whole run can be followed.
    const PopUpRegistry::Factory report = PopUpRegistry::instance().get(POPUP_REPORT_WORD);
    PopUpManager::unregisterPopUpKind(POPUP_REPORT_WORD);
    openCat(0);
    struct Step {
        Words letters;
        int run;
        const char* remembered;
        bool buttonShown;
        bool offered;
    };
    const Step steps[] = {
        {{"C", "A"}, 1, "CA", false, false}, {{"C", "A"}, 2, "CA", false, false}, {{"C", "A"}, 3, "CA", true, false},
        {{"C", "A"}, 4, "CA", true, true},   {{"C", "A"}, 5, "CA", true, true},   {{"T", "A"}, 1, "", true, true},
        {{"T", "A"}, 2, "TA", true, true},
    };
    for (const Step& step : steps) {
        dragWord(step.letters);
        EXPECT_EQ(hud()->getWrongWordRun(), step.run);
        EXPECT_EQ(hud()->getLastWrongWord(), step.remembered);
        EXPECT_EQ(hud()->getfeedBackButton()->isVisible(), step.buttonShown) << step.run;
        EXPECT_EQ(hud()->isReportOffered(), step.offered) << step.run;
    }
    EXPECT_EQ(hud()->getWrongWords().size(), std::size(steps));
    EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);
    PopUpManager::registerPopUpKind(POPUP_REPORT_WORD, report);
}

TEST_F(HudTest, TheFourthSameWrongWordOpensTheReportForm) {
    openCat(0);
    for (int i = 0; i < 4; ++i) dragWord({"C", "A"});
    EXPECT_EQ(hud()->getPopUpManager()->getPopUpType(), POPUP_REPORT_WORD);
    EXPECT_NE(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);
}

TEST_F(HudTest, TheSecondWrongWordPointsAtTheHintWhenItIsAffordable) {
    openCat(70);
    dragWord({"C", "A"});
    EXPECT_EQ(toastText(), toastFor("wrongToast"));
    advance(1.5);
    dragWord({"T", "A"});
    EXPECT_TRUE(hud()->areToastsHeld());
    EXPECT_EQ(toastText(), "");
    advance(0.6);
    EXPECT_TRUE(hud()->isHintPointerShown());
    advance(4.0);
    EXPECT_FALSE(hud()->areToastsHeld());
    dragWord({"S", "A", "C"});
    EXPECT_EQ(toastText(), toastFor("wrongToast"));
}

TEST_F(HudTest, WrongWordsHaveNoFollowUpDuringTheFirstTutorial) {
    prefs()->setBoolForKey("TutorialStart", true);
    openCat(500);
    for (int i = 0; i < 4; ++i) dragWord({"C", "A"});
    EXPECT_TRUE(hud()->getWrongWords().empty());
    EXPECT_FALSE(hud()->getfeedBackButton()->isVisible());
}

TEST_F(HudTest, LevelEndCountsAFirstCompletionAndAReplayDifferently) {
    writeWordList(R"([{"L":"C,A,T","W":["A,T","C,A,T"]},{"L":"C,A,T","W":["A,T","C,A,T"]},
                     {"L":"C,A,T","W":["A,T","C,A,T"]}])");
    StatsManager* stats = StatsManager::getInstance();
    prefs()->setIntegerForKey("countriesPlayedLevelCount_America_ENGLISH", 2);
    stats->updateLangPlayedlevelCount(4, true);
    auto play = [&](int level) {
        openLevel(level, 100);
        dragWord({"A", "T"});
        dragWord({"C", "A", "T"});
        advance(1.1);
    };
    play(2);
    EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_OVER);
    EXPECT_FALSE(hud()->gethintButton()->isEnabled());
    EXPECT_EQ(stats->getPlayedLevelCountForCountries("America"), 3);
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 5);
    EXPECT_EQ(prefs()->getIntegerForKey("level", 0), 1);
    EXPECT_FALSE(prefs()->getBoolForKey("PlayedAgain", true));
    EXPECT_EQ(GameController::getInstance()->getIntegerForKey("levelRate", 0), 1);
    EXPECT_EQ(count(m_host.calls, "event:ENG_Level_5") + count(m_goalTags, "Americalevel"), 2);
    EXPECT_EQ(count(m_goalTags, "levels"), 1);

    play(1);
    EXPECT_TRUE(prefs()->getBoolForKey("PlayedAgain", false));
    EXPECT_EQ(stats->getPlayedLevelCountForCountries("America"), 3);
    EXPECT_EQ(stats->getLangPlayedlevelCount(), 5);
    EXPECT_EQ(prefs()->getIntegerForKey("level", 0), 1);
    EXPECT_EQ(GameController::getInstance()->getIntegerForKey("levelRate", 0), 2);
    EXPECT_EQ(count(m_goalTags, "levels"), 2);
    EXPECT_EQ(count(m_goalTags, "Americalevel"), 1);
}

TEST_F(HudTest, TheLevelCompletePopUpOpensHalfASecondAfterTheLevelEnd) {
    openCat();
    dragWord({"A", "T"});
    dragWord({"C", "A", "T"});
    dragWord({"S", "A", "T"});
    advance(1.2);
    EXPECT_EQ(hud()->getPopUpManager()->getPopUpType(), POPUP_NONE);
    advance(0.5);
    if (PopUpManager::isPopUpAvailable(POPUP_LEVEL_COMPLETE)) {
        EXPECT_EQ(hud()->getPopUpManager()->getPopUpType(), POPUP_LEVEL_COMPLETE);
    }
}

TEST_F(HudTest, TheBackKeyAsksToLeaveOnlyWhilePlayingAndNotWhenBlocked) {
    openCat();
    auto backKey = [] {
        engine::Director::getInstance()->injectKey(engine::KeyCode::Back, true);
        engine::Director::getInstance()->injectKey(engine::KeyCode::Back, false);
        advance(0.1);
    };
    hud()->setBackKeyBlocked(true);
    backKey();
    EXPECT_EQ(hud()->getPopUpManager()->getPopUpType(), POPUP_NONE);
    EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);

    hud()->setBackKeyBlocked(false);
    backKey();
    if (PopUpManager::isPopUpAvailable(POPUP_EXIT)) {
        EXPECT_EQ(hud()->getPopUpManager()->getPopUpType(), POPUP_EXIT);
        EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PAUSED);
    } else {
        // no exit question yet: the screen stays as it was
        EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);
        EXPECT_TRUE(hud()->getbackButton()->isEnabled());
    }
}

TEST_F(HudTest, EveryGameScreenReportsLevelPlayedWithTheCountBeforePlay) {
    StatsManager::getInstance()->updateLangPlayedlevelCount(12, true);
    openCat();
    EXPECT_EQ(count(m_host.calls, "args:levelPlayed,Language,ENGLISH,levelnum,12"), 1);
    EXPECT_EQ(me_strScreenName, "GameScreen");
}

} // namespace

TEST_F(HudTest, EveryButtonOpensItsPopUpAndItsCloseResumesPlay) {
    struct Case {
        engine::MenuItemSprite* (HudLayer::*button)() const;
        PopUpType opens;
    };
    const Case cases[] = {{&HudLayer::getbackButton, POPUP_EXIT},
                          {&HudLayer::getdailyEventButton, POPUP_DAILY_MISSION},
                          {&HudLayer::getbonusButton, POPUP_BONUS_WORD},
                          {&HudLayer::getfreeCoinsButton, POPUP_FREE_COINS},
                          {&HudLayer::getfeedBackButton, POPUP_REPORT_WORD},
                          {&HudLayer::getrevealButton, POPUP_UNLOCK_POWER}};
    openCat(500);
    for (const Case& c : cases) {
        engine::MenuItemSprite* button = (hud()->*c.button)();
        ASSERT_NE(button, nullptr);
        if (c.opens == POPUP_UNLOCK_POWER) button->setName("Lock"); // the reveal button while it is locked
        hud()->setEnableButtons(true);
        button->activate();
        PopUpManager* manager = hud()->getPopUpManager();
        EXPECT_EQ(manager->getPopUpType(), c.opens);
        EXPECT_NE(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING) << c.opens;
        advance(0.5);
        manager->getPopUp()->closeWithResult(c.opens == POPUP_EXIT ? "No" : "close");
        advance(1.2);
        EXPECT_EQ(manager->getPopUpType(), POPUP_NONE) << c.opens;
        EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING) << c.opens;
    }
}
