/*
 * Plays levels made from small word lists and checks the answer grid: row layout, judging of
 * dragged words, hints, coin payment and the end of a level. A test writes its list first, then
 * opens the level, then drags letters or asks for hints. Results are read from the grid, the
 * toast, the recorded goal tags and the stored preferences. Many checks depend on how much time
 * has been advanced, so moving an advance changes what is tested.
 */
#include "GameScreenFixture.h"

#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerLetterTile.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

namespace {

using Words = std::vector<std::string>;

int count(const Words& tags, const std::string& tag) { return int(std::count(tags.begin(), tags.end(), tag)); }

class AnswerGridTest : public GameScreenFixture {
protected:
    // Three answers (no coin word), one bonus word.
    void openCat() {
        // The answers are deliberately out of row order: CAT comes first here, yet AT takes row 0,
        // CAT row 1 and SAT row 2. Tests that use this list address rows by that sorted order.
        writeWordList(R"([{"L":"C,A,T,S","W":["C,A,T","A,T","S,A,T"],"B":["T,A,S"]}])");
        openLevel();
    }
};

TEST_F(AnswerGridTest, RowsFollowTheSortedAnswersAndFitTheFrame) {
    openCat();
    const auto& rows = grid()->getAnswerWordArray();
    ASSERT_EQ(rows.size(), 3u);
    // The word string keeps its commas, while getAnswerStrings joins the letters.
    EXPECT_EQ(rows[0]->getAnsWordString(), "A,T");
    EXPECT_EQ(grid()->getAnswerStrings(), (Words{"AT", "CAT", "SAT"}));
    // rows touch each other, top row first
    const float y0 = rows[0]->getLetterTiles()[0]->getTileSprite()->getPositionY();
    const float y1 = rows[1]->getLetterTiles()[0]->getTileSprite()->getPositionY();
    // Y grows upwards, so the upper row minus the lower one gives a positive gap of exactly one
    // tile.
    EXPECT_NEAR(y0 - y1, grid()->getTileSize().height, 0.01);
    EXPECT_EQ(grid()->getCoinWordIndex(), -1);
}

TEST_F(AnswerGridTest, ManyRowsShrinkToTheFrameAndALongWordNarrowsOnlyItsRow) {
    // Eight two-letter answers and one of nine letters make nine rows, with the long one expected
    // last.
    writeWordList(R"([{"L":"A,B,C,D,E,F,G,H,I","W":["A,B","B,C","C,D","D,E","E,F","F,G","G,H","H,I",
                     "A,B,C,D,E,F,G,H,I"]}])");
    openLevel();
    const engine::Rect frame = layer()->getAnswersBg()->getBoundingBox();
    const auto& rows = grid()->getAnswerWordArray();
    // Sprite positions are tile centres, so the outer edges lie half a tile beyond them.
    const float half = grid()->getTileSize().height / 2;
    EXPECT_LE(rows.front()->getLetterTiles()[0]->getTileSprite()->getPositionY() + half, frame.getMaxY() + 0.01f);
    EXPECT_GE(rows.back()->getLetterTiles()[0]->getTileSprite()->getPositionY() - half, frame.getMinY() - 0.01f);
    const float safeWidth = engine::Director::getInstance()->getSafeAreaRect().size.width;
    // Nine slots must fit the safe width less 40, while the first row keeps the full tile width.
    EXPECT_LE(rows.back()->getSlotWidth() * 9, safeWidth - 40 + 0.01f);
    EXPECT_FLOAT_EQ(rows.front()->getSlotWidth(), grid()->getTileSize().width);
}

TEST_F(AnswerGridTest, JudgesAnswersRepeatsBonusWordsAndWrongWords) {
    openCat();
    struct Step {
        Words letters;
        const char* toast; // empty: no toast
        int combo;
        bool clean;
    };
    // The steps build on each other and can't be reordered. Two new answers raise the combo to 2;
    // a repeat, a bonus word, a repeated bonus word and a single letter leave it there; only the
    // wrong word TA resets it to 0 and ends the clean level.
    const Step steps[] = {
        {{"A", "T"}, "", 1, true},
        {{"C", "A", "T"}, "", 2, true},
        {{"A", "T"}, "alreadyFound", 2, true},
        {{"T", "A", "S"}, "bonusToast", 2, true},
        {{"T", "A", "S"}, "bonusToast_1", 2, true},
        {{"S"}, "swipeToast", 2, true},
        {{"T", "A"}, "wrongToast", 0, false},
    };
    for (const Step& step : steps) {
        dragWord(step.letters);
        EXPECT_EQ(toastText(), *step.toast ? toastFor(step.toast) : "") << step.letters.size() << step.toast;
        EXPECT_EQ(grid()->getComboCount(), step.combo) << step.toast;
        EXPECT_EQ(grid()->isCleanLevel(), step.clean) << step.toast;
        advance(1.5); // every toast has gone
    }
    EXPECT_EQ(rowText(0), "AT");
    EXPECT_EQ(rowText(1), "CAT");
    // SAT was never dragged, so its row shows one dot for each unfilled slot.
    EXPECT_EQ(rowText(2), "...");
    EXPECT_EQ(grid()->getFoundBonusWords(), Words{"TAS"});
    EXPECT_EQ(StatsManager::getInstance()->getLangBonusWordsCount(), 1);
    // AT was dragged twice and TAS twice, but a repeat reports no goal: two words and one bonus
    // word.
    EXPECT_EQ(count(m_goalTags, "words"), 2);
    EXPECT_EQ(count(m_goalTags, "bonusword"), 1);
}

TEST_F(AnswerGridTest, FoundLettersAppearOneAfterAnother) {
    openCat();
    dragWord({"C", "A", "T"});
    auto labelShown = [&](int slot) {
        // Row 1 is CAT, since AT sorts before it.
        return grid()->getAnswerWordArray()[1]->getLetterTiles()[size_t(slot)]->getLetterLabel()->isVisible();
    };
    advance(0.2);
    EXPECT_TRUE(labelShown(0));
    EXPECT_FALSE(labelShown(2));
    advance(0.3);
    EXPECT_TRUE(labelShown(2));
}

TEST_F(AnswerGridTest, HintsTakeTurnsOverTheUnfinishedRows) {
    writeWordList(R"([{"L":"C,A,T,S","W":["A,T","C,A,T","S,A,T"]}])");
    openLevel();
    // Each line is the grid after one more hint. The first three open a letter in each row in
    // turn, the fourth returns to row 0 and completes AT, and the fifth passes over that finished
    // row to give CA.
    const char* expected[][3] = {{"A.", "...", "..."}, {"A.", "C..", "..."}, {"A.", "C..", "S.."},
                                 {"AT", "C..", "S.."}, {"AT", "CA.", "S.."}};
    for (const auto& rows : expected) {
        EXPECT_TRUE(grid()->doHint());
        for (int r = 0; r < 3; ++r) EXPECT_EQ(rowText(r), rows[r]);
    }
}

TEST_F(AnswerGridTest, AHintAfterTheOthersWereFoundStillRevealsALetter) {
    writeWordList(R"([{"L":"C,A,T,S","W":["A,T","C,A,T","S,A,T"]}])");
    openLevel();
    ASSERT_TRUE(grid()->doHint()); // row 0 flagged
    dragWord({"C", "A", "T"});
    dragWord({"S", "A", "T"});
    // every row now carries the flag, only row 0 is unfinished
    EXPECT_TRUE(grid()->doHint());
    EXPECT_EQ(rowText(0), "AT");
    // With two rows dragged and the first completed by hints, no letter is left to reveal, so the
    // call must report failure.
    EXPECT_FALSE(grid()->doHint());
}

TEST_F(AnswerGridTest, OnlyLevelsOfFourAnswersOrMoreHaveACoinWordWorthACoinPerSlot) {
    writeWordList(R"([{"L":"C,A,T,S","W":["A,T","C,A,T","S,A,T","C,A,T,S"]}])");
    openLevel(0, 100);
    const int coinRow = grid()->getCoinWordIndex();
    // Fatal because the value is used as a row index below. Which row gets the coins is left open,
    // so the test works for any of the four.
    ASSERT_GE(coinRow, 0);
    for (size_t r = 0; r < grid()->getAnswerWordArray().size(); ++r) {
        for (AnswerLetterTile* tile : grid()->getAnswerWordArray()[r]->getLetterTiles()) {
            EXPECT_EQ(tile->isCoinTile(), int(r) == coinRow);
            EXPECT_EQ(tile->getCoinSprite() != nullptr, int(r) == coinRow);
        }
    }
    const std::string word = grid()->getAnswerWordArray()[size_t(coinRow)]->getAnsWordString();
    Words letters;
    // Letters sit at even positions with commas between them: C,A,T is read at 0, 2 and 4.
    for (size_t i = 0; i < word.size(); i += 2) letters.push_back(word.substr(i, 1));
    dragWord(letters);
    // At 0.3 s nothing has been paid; at 0.5 s every slot has. Starting from 100, AT ends at 102
    // and CATS at 104.
    advance(0.3);
    EXPECT_EQ(me_iCoinCount, 100);
    // each filled coin slot pays as its flight starts, 0.4 s after it was filled
    advance(0.2);
    const int slots = int(letters.size());
    EXPECT_EQ(me_iCoinCount, 100 + slots);
    // The new balance must also have been stored, not just counted in memory.
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("Coins", 0), 100 + slots);
}

TEST_F(AnswerGridTest, ALevelWithoutWrongWordsReportsMisspellAndEndsASecondLater) {
    openCat();
    dragWord({"A", "T"});
    dragWord({"C", "A", "T"});
    dragWord({"S", "A", "T"});
    // The report comes with the last answer, before the level counter moves.
    EXPECT_EQ(count(m_goalTags, "misspell"), 1);
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("level", 0), 0);
    // Brackets the one-second delay: the stored level is still 0 after 0.9 s and is 1 after 1.1 s.
    advance(0.9);
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("level", 0), 0);
    advance(0.2);
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("level", 0), 1);
}

TEST_F(AnswerGridTest, AWrongWordCostsTheMisspellReport) {
    openCat();
    // TA uses letters of the level but is neither an answer nor a bonus word. All three answers
    // still follow, so this mistake is the one difference from a level that earns the report, and
    // later correct words don't make up for it.
    dragWord({"T", "A"});
    dragWord({"A", "T"});
    dragWord({"C", "A", "T"});
    dragWord({"S", "A", "T"});
    EXPECT_EQ(count(m_goalTags, "misspell"), 0);
}

} // namespace
