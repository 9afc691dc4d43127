/*
 * Drives the letter wheel with injected key events and checks the word it builds, the keys it
 * consumes and the times it ignores them. Each test writes a word list, opens the level and types,
 * then reads the selection, the answer rows and the tiles. An observer behind the screen's own
 * listeners records every key release that gets through, so an empty m_Heard means that the wheel
 * swallowed the keys. Digits typed by the player count tiles from 1, while tile indexes in the
 * code start at 0.
 */
#include "GameScreenFixture.h"

#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

using Words = std::vector<std::string>;
using engine::KeyCode;

class WheelKeyboardTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        // Hears what the wheel lets through, after every listener of the screen.
        m_pObserver = engine::EventListenerKeyboard::create();
        // Only releases are recorded, so one call of key() adds at most one entry, and a press
        // that leaks through goes unnoticed here.
        m_pObserver->onKeyReleased = [this](KeyCode code, engine::Event*) { m_Heard.push_back(code); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_pObserver, 100);
    }

    // Press and release arrive before the single 1/60 s step, so one frame has to cope with a
    // complete keystroke.
    static void key(KeyCode code) {
        engine::Director::getInstance()->injectKey(code, true);
        engine::Director::getInstance()->injectKey(code, false);
        engine::Director::getInstance()->step(1.0f / 60);
    }
    // A newline becomes Enter, '0' to '9' become digit keys and everything else goes to
    // letterKey(). So "31\n321\n" enters two words, each submitted by its own Enter. Backspace,
    // Back and Space have no character here and go through key() directly.
    static void type(const std::string& keys) {
        for (char c : keys)
            key(c == '\n' ? KeyCode::Enter : c >= '0' && c <= '9' ? engine::digitKey(c - '0') : engine::letterKey(c));
    }
    // Not a plain query: it moves the game on by 1.2 before reading the stored level. A missing
    // value reads as 0, so only a level change that was really stored gives true.
    static bool levelEnded() {
        advance(1.2);
        return engine::Preferences::getInstance()->getIntegerForKey("level", 0) == 1;
    }
    // Takes a zero-based tile index, so digitOn(3) is expected to read "4". A tile without a digit
    // label and one with an empty label both give "".
    std::string digitOn(int tile) const {
        engine::Label* label = wheel()->getOptionTileArray()[size_t(tile)]->getKeyDigitLabel();
        return label ? label->getString() : "";
    }

    engine::EventListenerKeyboard* m_pObserver = nullptr;
    // Keeps the order in which keys were released; a test that has several phases clears it in
    // between.
    std::vector<KeyCode> m_Heard;
};

TEST_F(WheelKeyboardTest, AnEnglishLevelIsSolvedByTypingItsWords) {
    writeWordList(R"([{"L":"C,A,T,S","W":["C,A,T","A,T","S,A,T"],"B":["T,A,S"]}])");
    openLevel();
    EXPECT_EQ(digitOn(0), "") << "digits appear only once the keyboard is used";
    type("at\n");
    EXPECT_EQ(wheel()->getFormedWord(), "AT");
    EXPECT_EQ(digitOn(0), "1");
    EXPECT_EQ(digitOn(3), "4");
    type("CAT\n");
    // Row 0 holds AT although CAT comes first in "W", so the rows do not follow the order of the
    // list.
    EXPECT_EQ(rowText(0), "AT");
    type("sat\n");
    // AT, CAT and SAT are now all found. The bonus word TAS was not typed and is not needed to end
    // the level.
    EXPECT_TRUE(levelEnded());
    EXPECT_TRUE(m_Heard.empty()) << "the wheel keeps every key it used";
}

// Digits pick whole tiles, and one tile may hold several code points. With न on 1, का on 2 and म
// on 3, "23" spells काम, "31" spells मन and "321" spells मकान, which are the three answers.
TEST_F(WheelKeyboardTest, AnIndianLevelIsSolvedByDigitsAndLetterKeysDoNothingThere) {
    me_Language = "HINDI";
    writeWordList(R"([{"L":"न,का,म","W":["का,म","म,न","म,का,न"],"B":["का,न"]}])", "Hindi_Data.json");
    openLevel();
    type("ab");
    EXPECT_TRUE(wheel()->getSelectedLetters().empty());
    // Both letter keys reach the observer, in order: the wheel leaves alone what it cannot use.
    EXPECT_EQ(m_Heard, (std::vector<KeyCode>{engine::letterKey('a'), engine::letterKey('b')}));
    type("23\n");
    EXPECT_EQ(wheel()->getFormedWord(), "काम");
    type("31\n321\n");
    EXPECT_TRUE(levelEnded());
}

TEST_F(WheelKeyboardTest, BackspaceEscapeSpaceAndEnterEditTheTypedWord) {
    writeWordList(R"([{"L":"C,A,T,S","W":["C,A,T","A,T","S,A,T"]}])");
    openLevel();
    type("cat");
    // Fixed lines join neighbouring letters, so a word of n letters has n - 1 of them: two for
    // CAT, one once Backspace has left CA.
    EXPECT_EQ(wheel()->getFixedLineCount(), 2u);
    key(KeyCode::Backspace);
    EXPECT_EQ(wheel()->getSelectedLetters(), (Words{"C", "A"}));
    EXPECT_EQ(wheel()->getFixedLineCount(), 1u);
    EXPECT_EQ(wheel()->getAnswerText()->getString(), "CA");
    type("s");
    EXPECT_EQ(wheel()->getAnswerText()->getString(), "CAS");
    key(KeyCode::Backspace);
    key(KeyCode::Backspace);
    key(KeyCode::Backspace);
    EXPECT_TRUE(wheel()->getSelectedLetters().empty()) << "the first letter can be taken back too";
    EXPECT_EQ(wheel()->getWordBubble()->getOpacity(), 0);
    // This Backspace finds no word, yet it is missing from the expected list below: the wheel
    // keeps Backspace in any case, while an Enter without a word passes on.
    key(KeyCode::Backspace);
    key(KeyCode::Enter);
    EXPECT_EQ(m_Heard, (std::vector<KeyCode>{KeyCode::Enter})) << "Enter without a word is not the wheel's";

    // Escape drops a word without judging it; with no word it is the back key again.
    m_Heard.clear();
    type("at");
    key(KeyCode::Back);
    EXPECT_TRUE(wheel()->getSelectedLetters().empty());
    EXPECT_EQ(wheel()->getFixedLineCount(), 0u);
    // AT is an answer of this level, so a row that still shows two dots proves that the word was
    // dropped and not submitted.
    EXPECT_EQ(rowText(0), "..");
    EXPECT_TRUE(m_Heard.empty());
    EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);
    key(KeyCode::Back);
    EXPECT_EQ(m_Heard, (std::vector<KeyCode>{KeyCode::Back}));

    // Space shuffles through the button, and the digits follow the tiles to their new places.
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PLAYING); // as if the exit question was declined
    key(KeyCode::Space);
    EXPECT_FALSE(hud()->getshuffleButton()->isEnabled());
    // The tiles need this time to reach their new places; before that, the position check below
    // would compare a tile still on its way.
    advance(0.7);
    // Looked up by place, not by array index, because after a shuffle any letter may stand at the
    // top. The typed 1 is therefore compared with whatever letter this tile carries.
    OptionLetterTile* top = wheel()->getTileAtPlace(0);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->getLetterSprite()->getPosition().fuzzyEquals(wheel()->getPositions()[0], 0.01f));
    EXPECT_EQ(top->getKeyDigitLabel()->getString(), "1");
    type("1\n");
    EXPECT_EQ(wheel()->getFormedWord(), top->getLetter());
}

TEST_F(WheelKeyboardTest, TheKeyDigitLooksNothingLikeTheLetterCount) {
    writeWordList(R"([{"L":"C,A,T,S","W":["C,A,T","A,T","S,A,T"]}])");
    openLevel();
    // The keystroke is what brings up the digits; without it the tile would have no digit to
    // compare with the count.
    type("1");
    OptionLetterTile* tile = wheel()->getOptionTileArray()[0];
    wheel()->showCountofLetters();
    engine::Node* face = tile->getKeyDigitLabel()->getParent();
    ASSERT_NE(face, nullptr);
    auto* count = face->getChildByName<engine::Label>("countLabel");
    auto* countDisc = face->getChildByName<engine::Sprite>("countSpr");
    auto* cap = face->getChildByName<engine::Sprite>("keyDigitBox");
    ASSERT_TRUE(count && countDisc && cap);
    ASSERT_TRUE(count->isVisible() && countDisc->isVisible() && cap->isVisible());
    EXPECT_NE(cap->getTexture(), countDisc->getTexture()) << "a keycap, not a second disc";
    // Only red, green and blue are compared, so two inks that differ in alpha alone would still
    // fail.
    const engine::Color4B digitInk = tile->getKeyDigitLabel()->getTextColor(), countInk = count->getTextColor();
    EXPECT_NE(std::tie(digitInk.r, digitInk.g, digitInk.b), std::tie(countInk.r, countInk.g, countInk.b));
    // Opposite corners of the tile: the count above right, the digit below left.
    EXPECT_GT(count->getPositionX(), tile->getKeyDigitLabel()->getPositionX());
    EXPECT_GT(count->getPositionY(), tile->getKeyDigitLabel()->getPositionY());
}

TEST_F(WheelKeyboardTest, KeysWaitWhileAFingerIsOnTheWheelOrAPopUpIsOpen) {
    writeWordList(R"([{"L":"C,A,T,S","W":["C,A,T","A,T","S,A,T"]}])");
    openLevel();
    // touchPath() leaves the finger down, so the wheel holds A by touch when the keys arrive. If T
    // and Enter got through, they would complete the answer AT.
    touchPath({tileCentre(1), tileCentre(1) + engine::Vec2(1, 1)});
    type("t\n");
    EXPECT_EQ(wheel()->getSelectedLetters(), (Words{"A"}));
    release(tileCentre(1));
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    type("at\n");
    EXPECT_TRUE(wheel()->getSelectedLetters().empty());
    EXPECT_EQ(rowText(0), "..");
}

} // namespace
