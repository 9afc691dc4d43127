/*
 * Plays through the guided lessons of the first levels. A lesson starts when its preference flag
 * is set and the stored level number matches; while it runs it locks the other controls, and when
 * it ends it clears its flag and may arm the next one. The tests set flag and level before opening
 * the screen, drag or tap as told, and then check the screen and the flags. Preferences survive a
 * rebuilt screen, which is how the tests show that a lesson does not come back.
 */
#include "GameScreenFixture.h"

#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "popups/TutorialManager.h"

#include "engine/base/Director.h"
#include "engine/events/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

int count(const std::vector<std::string>& items, const std::string& item) {
    return int(std::count(items.begin(), items.end(), item));
}

// Answers sort shortest first: "A,T" (index 0) is taught in step 1, "S,A,T" (the last) in step 2.
constexpr const char* kLevel = R"([{"L":"C,A,T,S","W":["C,A,T","A,T","S,A,T"],"B":["T,A,S"]}])";

class TutorialTest : public GameScreenFixture {
protected:
    // All flags start off after the base set-up, so a test sees only the lesson it arms itself.
    void SetUp() override {
        GameScreenFixture::SetUp();
        writeWordList(kLevel);
        for (const char* key : {"TutorialStart", "TutorialHint", "Tutorialshuffle", "TutorialREVEAL", "shuffleused"})
            prefs()->setBoolForKey(key, false);
    }

    // The level number must be stored before the screen opens, since the lessons are chosen while
    // it is being set up.
    void openAtLevel(int level, int coins = 500) {
        prefs()->setIntegerForKey("level", level);
        openLevel(0, coins);
    }

    // Returns the first tile with the letter, or null. The letters of kLevel are all different, so
    // the result is unambiguous there.
    OptionLetterTile* tile(const std::string& letter) const {
        for (OptionLetterTile* t : wheel()->getOptionTileArray())
            if (t->getLetter() == letter) return t;
        return nullptr;
    }

    bool tutorialShowing() const { return hud()->getTutorialManager()->isShowing(); }
    std::string tutorialText() const { return hud()->getTutorialManager()->getTutorialText(); }
    void pressBack() {
        engine::Director::getInstance()->injectKey(engine::KeyCode::Back, false);
        advance(0.1);
    }
};

// Follows the whole first lesson: step one, the pause, step two and the release of the controls.
// The order matters, since each check relies on the word found just before it.
TEST_F(TutorialTest, FirstLevelTeachesTheFirstWordThenTheLastAndThenArmsTheHint) {
    prefs()->setBoolForKey("TutorialStart", true);
    openAtLevel(1, 0);
    ASSERT_NE(layer()->getTutorNode(), nullptr);
    EXPECT_NE(layer()->getwordslbl()->getString().find("'AT'"), std::string::npos);
    EXPECT_EQ(count(m_host.calls, "event:Tutorial_Start"), 1);
    EXPECT_NE(wheel()->getTutorialHand(), nullptr);
    // Connectors join neighbouring letters of the taught word, so there is one fewer than letters:
    // 1 for "AT" and 2 for "SAT".
    EXPECT_EQ(wheel()->getTutorialConnectorCount(), 1u);
    EXPECT_TRUE(tile("C")->isLocked());
    EXPECT_TRUE(tile("S")->isLocked());
    EXPECT_TRUE(hud()->isBackKeyBlocked());
    EXPECT_FALSE(hud()->gethintButton()->isEnabled());

    // Only the taught letters answer the finger.
    dragWord({"C", "A", "T"});
    // Dots stand for slots that are still empty; "CAT" needs the locked C, so its row stays
    // unfilled.
    EXPECT_EQ(rowText(1), "...");
    dragWord({"A", "T"});
    EXPECT_EQ(rowText(0), "AT");
    EXPECT_EQ(layer()->getTutorNode(), nullptr);
    EXPECT_EQ(wheel()->getTutorialHand(), nullptr);
    EXPECT_EQ(prefs()->getIntegerForKey("firstTutNum", -1), 2);

    // The pause between the steps holds the wheel, so the next word cannot be found before it is taught.
    dragWord({"S", "A", "T"});
    EXPECT_EQ(rowText(2), "...");
    // Long enough to get past the pause, after which the second step has set up its own hand, text
    // and locks.
    advance(0.7);
    ASSERT_NE(layer()->getTutorNode(), nullptr);
    EXPECT_NE(layer()->getwordslbl()->getString().find("'SAT'"), std::string::npos);
    EXPECT_EQ(wheel()->getTutorialConnectorCount(), 2u);
    EXPECT_TRUE(tile("C")->isLocked());
    EXPECT_FALSE(tile("S")->isLocked());

    dragWord({"S", "A", "T"});
    EXPECT_EQ(rowText(2), "SAT");
    EXPECT_EQ(layer()->getTutorNode(), nullptr);
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check. The other flag checks work the same way.
    EXPECT_FALSE(prefs()->getBoolForKey("TutorialStart", true));
    EXPECT_TRUE(prefs()->getBoolForKey("TutorialHint", false));
    // Every tile is free again, and the HUD works.
    for (OptionLetterTile* t : wheel()->getOptionTileArray()) EXPECT_FALSE(t->isLocked()) << t->getLetter();
    EXPECT_FALSE(hud()->isBackKeyBlocked());
    EXPECT_TRUE(hud()->gethintButton()->isEnabled());
    dragWord({"C", "A", "T"});
    EXPECT_EQ(rowText(1), "CAT");
}

// With a single answer the first word is also the last, so the lesson has to finish after step one
// and not wait for a second word.
TEST_F(TutorialTest, FirstLevelWithOneAnswerEndsAfterItsOnlyStep) {
    writeWordList(R"([{"L":"A,T","W":["A,T"]}])");
    prefs()->setBoolForKey("TutorialStart", true);
    openAtLevel(1);
    dragWord({"A", "T"});
    advance(1.0);
    EXPECT_FALSE(prefs()->getBoolForKey("TutorialStart", true));
    EXPECT_EQ(layer()->getTutorNode(), nullptr);
}

// One row of the table for a lesson about a single button. `name` picks the button in target() and
// also names the test, `level` is where the lesson starts, `flag` is the preference that arms it,
// `event` is the reported event and `textTag` the key of its text.
struct PowerCase {
    const char* name;
    int level;
    const char* flag;
    const char* event;
    const char* textTag;
};

class PowerTutorialTest : public TutorialTest, public ::testing::WithParamInterface<PowerCase> {
protected:
    // Any name other than "hint" and "shuffle" falls through to the reveal button, so a new table
    // row needs its own branch here.
    engine::MenuItemSprite* target() const {
        const std::string name = GetParam().name;
        if (name == "hint") return hud()->gethintButton();
        if (name == "shuffle") return hud()->getshuffleButton();
        return hud()->getrevealButton();
    }
};

// Checks the two conditions one at a time: the flag is set but the level is one too high, then the
// level is right but the flag is off. Neither may start the lesson.
TEST_P(PowerTutorialTest, StartsOnlyOnItsLevelWithItsFlag) {
    const PowerCase& c = GetParam();
    prefs()->setBoolForKey(c.flag, true);
    openAtLevel(c.level + 1);
    EXPECT_FALSE(tutorialShowing());
    EXPECT_EQ(count(m_host.calls, std::string("event:") + c.event), 0);
    engine::Director::destroyInstance();
    // Builds a second screen within one test. The set-up of the base class is called on purpose,
    // because that of TutorialTest would also clear the flags; the word list is therefore written
    // again by hand.
    GameScreenFixture::SetUp();
    writeWordList(kLevel);

    prefs()->setBoolForKey(c.flag, false);
    openAtLevel(c.level);
    EXPECT_FALSE(tutorialShowing());
}

TEST_P(PowerTutorialTest, HoldsEveryOtherControlAndEndsOnItsOwnForGood) {
    const PowerCase& c = GetParam();
    prefs()->setBoolForKey(c.flag, true);
    openAtLevel(c.level, 0);
    ASSERT_TRUE(tutorialShowing());
    EXPECT_EQ(tutorialText(), toastFor(c.textTag));
    EXPECT_EQ(count(m_host.calls, std::string("event:") + c.event), 1);
    EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PAUSED);
    EXPECT_TRUE(target()->isEnabled());
    // Hint, shuffle and reveal are left out of this list because each is the target in one of the
    // three cases.
    for (engine::MenuItemSprite* other : {hud()->getbackButton(), hud()->getdailyEventButton(), hud()->getbonusButton(),
                                          hud()->getfreeCoinsButton()})
        EXPECT_FALSE(other->isEnabled());
    // The wheel and the back key are held too.
    dragWord({"A", "T"});
    // "A,T" would be a correct answer, so an empty row shows that the wheel itself is held.
    EXPECT_EQ(rowText(0), "..");
    pressBack();
    EXPECT_TRUE(tutorialShowing());

    // Free even without coins.
    tap(target());
    // The lesson needs a moment to close; the state goes back to playing only once it has.
    advance(0.6);
    EXPECT_FALSE(tutorialShowing());
    EXPECT_FALSE(prefs()->getBoolForKey(c.flag, true));
    EXPECT_EQ(me_iCoinCount, 0);
    EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);
    EXPECT_TRUE(hud()->getbackButton()->isEnabled());
    EXPECT_FALSE(hud()->isBackKeyBlocked());
    EXPECT_EQ(target()->getName(), "");

    // A later visit of the same level (a restart keeps the preferences) shows nothing.
    engine::Director::destroyInstance();
    // Going through TutorialTest::SetUp here would write false to the flag, and the check below
    // would pass without proving that the lesson had cleared it.
    GameScreenFixture::SetUp();
    writeWordList(kLevel);
    openAtLevel(c.level);
    EXPECT_FALSE(tutorialShowing());
}

INSTANTIATE_TEST_SUITE_P(Tutorials, PowerTutorialTest,
                         ::testing::Values(PowerCase{"hint", 2, "TutorialHint", "Tutorial_Hint", "TutorHint"},
                                           PowerCase{"shuffle", 3, "Tutorialshuffle", "Tutorial_Shuffle",
                                                     "TutorShuffle"},
                                           PowerCase{"reveal", 7, "TutorialREVEAL", "Tutorial_Reveal", "TutorFreq"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hint costs nothing during its lesson, works with 0 coins and opens the first letter of "AT".
// Ending it arms the shuffle lesson, except when "shuffleused" says the player has already found
// that button.
TEST_F(TutorialTest, TheFreeHintRevealsALetterAndArmsTheShuffleUnlessItWasUsed) {
    prefs()->setBoolForKey("TutorialHint", true);
    openAtLevel(2, 0);
    // "Free" is a label in the player's language; the price's display font has only Latin letters.
    auto* free = hud()->gethintButton()->getChildByName<engine::Label>("freeText");
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->isVisible());
    EXPECT_FALSE(hud()->gethintButton()->getChildByName("price")->isVisible());
    tap(hud()->gethintButton());
    // The free label is removed, not hidden, and the price that was hidden in the meantime comes
    // back.
    EXPECT_EQ(hud()->gethintButton()->getChildByName("freeText"), nullptr) << "gone with the tutorial";
    EXPECT_TRUE(hud()->gethintButton()->getChildByName("price")->isVisible());
    EXPECT_EQ(rowText(0), "A.");
    EXPECT_TRUE(prefs()->getBoolForKey("Tutorialshuffle", false));
    auto* price = hud()->gethintButton()->getChildByName<engine::Label>("price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "70");
    EXPECT_TRUE(hud()->gethintButton()->getChildByName("coin")->isVisible());

    engine::Director::destroyInstance();
    GameScreenFixture::SetUp();
    writeWordList(kLevel);
    prefs()->setBoolForKey("TutorialHint", true);
    // The first half of the test armed this flag and preferences outlast the rebuilt screen, so it
    // must be cleared for the final check to mean anything.
    prefs()->setBoolForKey("Tutorialshuffle", false);
    prefs()->setBoolForKey("shuffleused", true);
    openAtLevel(2, 0);
    tap(hud()->gethintButton());
    EXPECT_FALSE(prefs()->getBoolForKey("Tutorialshuffle", true));
}

// The lock is already hidden when the lesson opens, before the tap. The tap shows the letter
// counts on the wheel, and afterwards the button carries its normal price.
TEST_F(TutorialTest, TheRevealTutorialFreesTheLockedButtonForGood) {
    prefs()->setBoolForKey("TutorialREVEAL", true);
    openAtLevel(7, 0);
    EXPECT_FALSE(hud()->getrevealButton()->getChildByName("Lock")->isVisible());
    tap(hud()->getrevealButton());
    EXPECT_TRUE(wheel()->areCountsShown());
    EXPECT_EQ(hud()->getrevealButton()->getName(), "");
    auto* price = hud()->getrevealButton()->getChildByName<engine::Label>("price");
    EXPECT_EQ(price->getString(), "150");
}

} // namespace
