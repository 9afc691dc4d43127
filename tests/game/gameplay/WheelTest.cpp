/*
 * Plays the letter wheel by touch and checks its layout, the selection and undoing of letters, the
 * count badges, the shuffle and the romanised line. touchPath() presses at its first point, moves
 * through the rest and leaves the finger down, so a test can read the selection in mid-gesture;
 * release() then submits the word. The drag helpers do the whole gesture at once. Loops that need
 * an untouched screen for each case destroy the director and call SetUp() again by hand. The
 * second fixture deals with the language and romanisation settings, which it puts back after each
 * test.
 */
#include "GameScreenFixture.h"

#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "localisation/Romaniser.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <cmath>

namespace {

using Words = std::vector<std::string>;

class WheelTest : public GameScreenFixture {
protected:
    // A, B, C, D on the wheel; answers need B and C twice so repeated letters are covered too.
    void openAbcd() {
        writeWordList(R"([{"L":"A,B,C,D","W":["A,B","B,A,D","C,A,B"],"B":["D,A,B"]}])");
        openLevel();
    }
};

// The scale does not simply shrink as letters are added: it goes from 0.88 at four to 0.7 at six
// and seven, while three and eight letters both use 0.9. Each count therefore needs its own row in
// the table.
TEST_F(WheelTest, LettersSitOnACircleWithAScalePerLetterCount) {
    struct Case {
        const char* letters;
        float scale;
    };
    const Case cases[] = {{"A,B,C,D", 0.88f}, {"A,B,C,D,E", 0.8f}, {"A,B,C,D,E,F", 0.7f},
                          {"A,B,C,D,E,F,G", 0.7f}, {"A,B,C,D,E,F,G,H", 0.9f}, {"A,B,C", 0.9f}};
    for (const Case& c : cases) {
        writeWordList(std::string(R"([{"L":")") + c.letters + R"(","W":["A,B"]}])");
        openLevel();
        const auto& positions = wheel()->getPositions();
        const engine::Vec2 centre = wheel()->getWheelCentre();
        // The count comes from the positions, and the assertion below must hold before the loop
        // indexes both arrays with it.
        const size_t n = positions.size();
        EXPECT_FLOAT_EQ(wheel()->getTileScale(), c.scale) << c.letters;
        ASSERT_EQ(wheel()->getOptionTileArray().size(), n);
        for (size_t i = 0; i < n; ++i) {
            // Places run clockwise from the top on a radius of 130. With six letters, tile 1 lies
            // at 90 - 60 = 30 degrees, which is about 112.6 right of the centre and 65 above it.
            const double angle = (90.0 - double(i) * 360.0 / double(n)) * M_PI / 180.0;
            EXPECT_NEAR(positions[i].x, centre.x + 130 * std::cos(angle), 0.01) << c.letters << " " << i;
            EXPECT_NEAR(positions[i].y, centre.y + 130 * std::sin(angle), 0.01) << c.letters << " " << i;
            EXPECT_FLOAT_EQ(wheel()->getOptionTileArray()[i]->getLetterSprite()->getScale(), c.scale);
        }
        // The framework runs SetUp() once per test, so the next letter set gets its fresh screen
        // here. It also runs after the last case, which leaves TearDown() a complete fixture to
        // take down.
        engine::Director::destroyInstance();
        SetUp();
    }
}

TEST_F(WheelTest, FirstFourLettersAreTopRightBottomLeft) {
    openAbcd();
    const engine::Vec2 c = wheel()->getWheelCentre();
    const engine::Vec2 expected[] = {{c.x, c.y + 130}, {c.x + 130, c.y}, {c.x, c.y - 130}, {c.x - 130, c.y}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(tileCentre(i).fuzzyEquals(expected[i], 0.01f)) << i;
    // The letters are handed to the statistics in wheel order, joined by underscores.
    EXPECT_EQ(StatsManager::getInstance()->getCurrentLevelLetters(), "A_B_C_D");
    EXPECT_EQ(GameStateManager::getInstance()->getGameState(), GAME_STATE_PLAYING);
}

TEST_F(WheelTest, GoingBackToThePreviousLetterUndoesOnlyTheLastOne) {
    openAbcd();
    const engine::Vec2 centre = wheel()->getWheelCentre();
    // A -> B -> C, then back into B
    touchPath({tileCentre(0), tileCentre(0) + engine::Vec2(1, 1), centre, tileCentre(1), tileCentre(1) + engine::Vec2(1, 1),
               centre, tileCentre(2), tileCentre(2) + engine::Vec2(1, 1), centre, tileCentre(1)});
    // Entering B again only took C away; B itself was neither removed nor added a second time.
    EXPECT_EQ(wheel()->getSelectedLetters(), (Words{"A", "B"}));
    EXPECT_EQ(wheel()->getAnswerText()->getString(), "AB");
    EXPECT_EQ(wheel()->getFixedLineCount(), 1u);
    // The finger is still down, so the band from the last letter to the finger has to exist. It
    // goes away with the release further down.
    EXPECT_NE(wheel()->getRubberBand(), nullptr);
    EXPECT_FALSE(wheel()->getOptionTileArray()[2]->isSelected());

    // back into A removes B; the first letter itself can never be undone
    moveThrough({centre, tileCentre(0), centre, tileCentre(0), centre + engine::Vec2(250, 250)});
    EXPECT_EQ(wheel()->getSelectedLetters(), (Words{"A"}));
    EXPECT_EQ(wheel()->getFixedLineCount(), 0u);
    release(centre);
    EXPECT_TRUE(wheel()->getSelectedLetters().empty());
    EXPECT_EQ(wheel()->getRubberBand(), nullptr);
    EXPECT_TRUE(wheel()->isIdle());
}

// Tiles 0 and 2 both carry T. Re-entering tile 0 adds nothing, but tile 2 must count, which would
// fail if used tiles were recognised by their letter instead of by the tile.
TEST_F(WheelTest, ATileIsUsedOnceButEqualLettersOnTwoTilesBothCount) {
    writeWordList(R"([{"L":"T,O,T,E","W":["T,O,T","T,O,T,E"]}])");
    openLevel();
    const engine::Vec2 centre = wheel()->getWheelCentre();
    touchPath({tileCentre(0), centre, tileCentre(0), centre, tileCentre(1), centre, tileCentre(2)});
    EXPECT_EQ(wheel()->getSelectedLetters(), (Words{"T", "O", "T"}));
    release(tileCentre(2));
    EXPECT_EQ(wheel()->getFormedWord(), "TOT");
    EXPECT_EQ(rowText(0), "TOT");
}

TEST_F(WheelTest, ATouchThatEntersNoTileOnlyHighlights) {
    openAbcd();
    // A press with no move after it highlights the tile but does not select it, though the wheel
    // is already busy.
    touchPath({wheel()->getOptionTileArray()[0]->getLetterLabel()->getPosition()});
    EXPECT_EQ(wheel()->getHighlightCount(), 1u);
    EXPECT_FALSE(wheel()->isIdle());
    release(wheel()->getWheelCentre());
    EXPECT_EQ(wheel()->getHighlightCount(), 0u);
    EXPECT_TRUE(wheel()->isIdle());
    // No toast and no combo change show that an empty selection is not judged as a wrong word.
    EXPECT_EQ(toastText(), "");
    EXPECT_EQ(grid()->getComboCount(), 0);
}

TEST_F(WheelTest, TouchesReachTheWheelOnlyWhilePlaying) {
    openAbcd();
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    // The same drag is made twice and only the game state differs, so the state alone explains why
    // the row stays empty the first time.
    drag({0, 1});
    EXPECT_EQ(rowText(0), "..");
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PLAYING);
    drag({0, 1});
    advance(0.5);
    EXPECT_EQ(rowText(0), "AB");
}

TEST_F(WheelTest, AfterAShuffleTilesAnswerAtTheirNewPlaces) {
    openAbcd();
    tap(hud()->getshuffleButton());
    advance(0.7);
    // the tile now at the top is selected by touching the top position
    const engine::Vec2 top = wheel()->getPositions()[0];
    // The array order need not match the places after a shuffle, so the tile is found by where its
    // sprite stands now.
    OptionLetterTile* atTop = nullptr;
    for (OptionLetterTile* tile : wheel()->getOptionTileArray())
        if (tile->getLetterSprite()->getPosition().fuzzyEquals(top, 0.01f)) atTop = tile;
    ASSERT_NE(atTop, nullptr);
    touchPath({top, top + engine::Vec2(1, 1)});
    // A wheel that still tested touches against the old places would report the letter that used
    // to be at the top.
    EXPECT_EQ(wheel()->getSelectedLetters(), Words{atTop->getLetter()});
    release(top);
}

// A badge shows how many open slots still need its letter, and equal letters share the number. AT
// and EAT need T twice, A twice and E once. So both T tiles start at 2, fall to 1 after AT and
// reach 0 after EAT.
TEST_F(WheelTest, CountBadgesFollowTheFilledSlotsOfEachLetter) {
    writeWordList(R"([{"L":"T,A,T,E","W":["A,T","E,A,T"]}])");
    openLevel(0, 500);
    tap(hud()->getrevealButton());
    ASSERT_TRUE(wheel()->areCountsShown());
    auto badge = [&](int i) {
        auto* label = dynamic_cast<engine::Label*>(
            wheel()->getOptionTileArray()[size_t(i)]->getLetterSprite()->getChildByName("countLabel"));
        return label->getString();
    };
    EXPECT_EQ(badge(0), "2");
    EXPECT_EQ(badge(2), "2");
    dragWord({"A", "T"});
    EXPECT_EQ(badge(0), "1");
    EXPECT_EQ(badge(2), "1");
    EXPECT_EQ(badge(1), "1");
    dragWord({"E", "A", "T"});
    EXPECT_EQ(badge(0), "0");
    EXPECT_EQ(badge(2), "0");
    EXPECT_EQ(badge(3), "0");
}

TEST_F(WheelTest, FastSwipesTakeThePressedTileAndEveryTileTheirPathCrosses) {
    // Six letters: tiles 1 and 2 stand one above the other on the right, so a vertical stroke crosses both.
    writeWordList(R"([{"L":"A,B,C,D,E,F","W":["A,B"]}])");
    // One step of a gesture: either a move to the point or the lifting of the finger there.
    struct Move {
        bool release;
        engine::Vec2 point;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves; // after a press at `press`
        engine::Vec2 press;
        const char* formed;
    };
    openLevel();
    // These points are taken once and reused after every rebuild, which works because each case
    // opens the same level with the same layout.
    const engine::Vec2 a = tileCentre(0), b = tileCentre(1), c = tileCentre(2);
    // Both points lie 130 outside the two tiles, so a stroke between them starts and ends off the
    // wheel's letters. In the undo case, the way back up passes C, which is already last, then B,
    // which removes C and leaves AB.
    const engine::Vec2 above(b.x, b.y + 130), below(c.x, c.y - 130);
    const std::vector<Case> cases = {
        {"press on a tile, one move onto the next", {{false, b}, {true, b}}, a, "AB"},
        {"one stroke crossing two tiles", {{false, below}, {true, below}}, above, "BC"},
        {"press, move out, stroke across two tiles", {{false, above}, {false, below}, {true, below}}, a, "ABC"},
        {"back across a crossed tile undoes it", {{false, above}, {false, below}, {false, above}, {true, above}}, a,
         "AB"},
        {"a release beyond the last move takes its tiles", {{false, a + engine::Vec2(1, 1)}, {true, b}}, a, "AB"},
        {"a tap selects nothing", {{true, a}}, a, ""},
    };
    for (const Case& test : cases) {
        touchPath({test.press});
        for (const Move& move : test.moves) {
            if (move.release)
                release(move.point);
            else
                moveThrough({move.point});
        }
        // Read after the release, because the tiles on the last stretch up to the release point
        // count as well.
        EXPECT_EQ(wheel()->getFormedWord(), test.formed) << test.name;
        EXPECT_TRUE(wheel()->isIdle()) << test.name;
        advance(0.5);
        // A fresh screen keeps one case's formed word out of the next; the tap case in particular
        // expects an empty word.
        engine::Director::destroyInstance();
        SetUp();
        openLevel();
    }
}

} // namespace

namespace {

class RomanisedLineTest : public GameScreenFixture {
protected:
    // The language is a global and the shown flag is stored in the preferences, so both are put
    // back before the base class cleans up, or later tests could start in Tamil.
    void TearDown() override {
        me_Language = "ENGLISH";
        Romaniser::setShown(false);
        GameScreenFixture::TearDown();
    }

    // The word under the finger on the Tamil level வீ,டு,க; the romanised line is read while the finger is down.
    std::string romanisedWhileSpelling(bool shown) {
        Romaniser::setShown(shown);
        me_Language = "TAMIL";
        writeWordList(R"([{"L":"வீ,டு,க","W":["வீ,டு"],"B":[]}])", "Tamil_Data.json");
        openLevel();
        // The press and one move select both tiles. The text has to be copied before the release,
        // since the line is cleared together with the word.
        touchPath({tileCentre(0), tileCentre(1)});
        const std::string text = wheel()->getRomanisedText()->getString();
        release(tileCentre(1));
        return text;
    }
};

// வீ reads as vī and டு as ṭu, which gives vīṭu. The second call spells the same word with the
// setting off and must get an empty line even while the finger is down.
TEST_F(RomanisedLineTest, ShowsTheReadingUnderTheWordOnlyWhenAskedFor) {
    EXPECT_EQ(romanisedWhileSpelling(true), "vīṭu");
    EXPECT_TRUE(engine::Preferences::getInstance()->getBoolForKey(Romaniser::SHOWN_KEY, false)) << "stored";
    advance(1.0);
    EXPECT_EQ(wheel()->getRomanisedText()->getString(), "") << "cleared with the word";
    EXPECT_EQ(romanisedWhileSpelling(false), "");
}

} // namespace
