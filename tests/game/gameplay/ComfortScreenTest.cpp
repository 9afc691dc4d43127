/*
 * Checks the comfort switches against what the game screen really shows: contrast, letter size and
 * motion are measured on its labels, sprites and events. Apart from the palette check, the tests
 * open a small level through the base fixture, flip a switch while that screen is open, then drag,
 * tap or let virtual time pass before they look. The switches are static state shared between
 * tests, so the setup turns them off first. Tests that compare two modes run the same steps in a
 * loop and derive the expected values from the loop variable.
 */
#include "GameScreenFixture.h"

#include "app/GameController.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerLetterTile.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "popups/CoinFlight.h"
#include "popups/ComfortSettings.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

namespace {

using engine::Color3B;

// What the renderer paints for a label: its text colour tinted by the node's colour.
Color3B drawnText(const engine::Label* label) {
    // The alpha of the text colour is dropped, so the contrast is judged as if the letters were
    // opaque.
    const engine::Color4B text = label->getTextColor();
    return ComfortSettings::multiply({text.r, text.g, text.b}, label->getColor());
}

// A tinted picture is never brighter than its tint, so the tint bounds the background's lightness.
double contrastOn(const engine::Label* label, const engine::Node* backdrop) {
    return ComfortSettings::getContrastRatio(drawnText(label), backdrop->getColor());
}

class ComfortScreenTest : public GameScreenFixture {
protected:
    // Tests also call this by hand after destroying the Director, so a second pass within one test
    // starts with the switches off again.
    void SetUp() override {
        GameScreenFixture::SetUp();
        for (ComfortSwitch which : kSwitches) ComfortSettings::setOn(which, false);
    }
    void openCat() {
        writeWordList(R"([{"L":"C,A,T,S","W":["C,A,T","A,T","S,A,T"],"B":["T,A,S"]}])");
        openLevel();
    }
    // Picks tiles by the visibility of their letter, row by row, so index 0 is the first shown
    // letter of the topmost listed row that has one. The result is a snapshot: collect it again
    // after a word is solved.
    std::vector<AnswerLetterTile*> shownGridTiles() const {
        std::vector<AnswerLetterTile*> shown;
        for (AnswerWord* word : grid()->getAnswerWordArray())
            for (AnswerLetterTile* tile : word->getLetterTiles())
                if (tile->getLetterLabel()->isVisible()) shown.push_back(tile);
        return shown;
    }
    static constexpr ComfortSwitch kSwitches[] = {ComfortSwitch::LargeText, ComfortSwitch::HighContrast,
                                                  ComfortSwitch::ReducedMotion};
};

TEST_F(ComfortScreenTest, HighContrastRecoloursTheScreenOnShowToReadableTextAndBack) {
    openCat();
    dragWord({"A", "T"});
    advance(1.0);
    ASSERT_EQ(shownGridTiles().size(), 2u);
    // The ordinary solved tile is a bright red that white letters fall just short on.
    EXPECT_LT(contrastOn(shownGridTiles()[0]->getLetterLabel(), shownGridTiles()[0]->getTileSprite()), 4.5);

    // The screen is not reopened, so tiles built in the ordinary colours have to be repainted in
    // place. Colours read just once, at creation, would fail the checks that follow.
    ComfortSettings::setOn(ComfortSwitch::HighContrast, true);
    for (OptionLetterTile* tile : wheel()->getOptionTileArray())
        EXPECT_GE(contrastOn(tile->getLetterLabel(), tile->getLetterSprite()), 4.5) << tile->getLetter();
    for (AnswerLetterTile* tile : shownGridTiles())
        EXPECT_GE(contrastOn(tile->getLetterLabel(), tile->getTileSprite()), 4.5);
    // The word being spelled, and its verdicts, on the bubble.
    dragWord({"C", "A", "T"});
    // C,A,T is an answer and T,S is not, so the two drags put both verdict colours on the bubble.
    EXPECT_GE(contrastOn(wheel()->getAnswerText(), wheel()->getWordBubble()), 4.5);
    dragWord({"T", "S"});
    EXPECT_GE(contrastOn(wheel()->getAnswerText(), wheel()->getWordBubble()), 4.5);
    advance(1.0);
    // Two letters from A,T plus three from C,A,T. The last three appear after the switch, so this
    // covers tiles painted on reveal as well as repainted ones.
    EXPECT_EQ(shownGridTiles().size(), 5u);
    for (AnswerLetterTile* tile : shownGridTiles())
        EXPECT_GE(contrastOn(tile->getLetterLabel(), tile->getTileSprite()), 4.5) << "revealed after the switch";

    ComfortSettings::setOn(ComfortSwitch::HighContrast, false);
    EXPECT_EQ(wheel()->getOptionTileArray()[0]->getLetterSprite()->getColor(), Color3B::WHITE);
    // The two-letter answer fills the first row, so index 0 is still the A that was solved before
    // the switch, and its own red must come back.
    EXPECT_EQ(shownGridTiles()[0]->getTileSprite()->getColor(), (Color3B{232, 33, 41}));
}

// Works on the palette values alone and opens no screen. Three text colours share the bubble, so a
// change to the bubble colour has to satisfy three pairs at once.
TEST_F(ComfortScreenTest, TheHighContrastPaletteMeetsTheTextThresholdEverywhere) {
    const ComfortPalette& p = ComfortSettings::getHighContrastPalette();
    const std::pair<Color3B, Color3B> pairs[] = {{p.wheelLetter, p.wheelTile}, {p.bubbleText, p.bubble},
                                                 {p.bubbleRight, p.bubble},    {p.bubbleWrong, p.bubble},
                                                 {p.gridLetter, p.gridTile}};
    for (const auto& [text, back] : pairs) EXPECT_GE(ComfortSettings::getContrastRatio(text, back), 4.5);
}

TEST_F(ComfortScreenTest, LargerTextGrowsTheWheelLettersOnShowAndKeepsThemOnTheirDiscs) {
    openCat();
    // Sizes are stored by wheel index. The pairing with the tiles holds later because the same
    // screen stays open throughout.
    std::vector<float> before;
    for (OptionLetterTile* tile : wheel()->getOptionTileArray()) before.push_back(tile->getLetterLabel()->getFontSize());
    ComfortSettings::setOn(ComfortSwitch::LargeText, true);
    const auto& tiles = wheel()->getOptionTileArray();
    for (size_t i = 0; i < tiles.size(); ++i) {
        engine::Label* letter = tiles[i]->getLetterLabel();
        EXPECT_GT(letter->getFontSize(), before[i]) << tiles[i]->getLetter();
        // Growth is bounded by the disc: the text may take the kLetterRoom share of the disc's
        // width on screen, with half a unit of tolerance.
        EXPECT_LE(letter->getTextSize().width,
                  tiles[i]->getLetterSprite()->getBoundingBox().size.width * OptionLetterTile::kLetterRoom + 0.5f);
    }
    ComfortSettings::setOn(ComfortSwitch::LargeText, false);
    // Switching back must restore the exact earlier size, so repeated toggling cannot make the
    // letters drift.
    for (size_t i = 0; i < tiles.size(); ++i) EXPECT_FLOAT_EQ(tiles[i]->getLetterLabel()->getFontSize(), before[i]);
}

// Reduced motion changes how things look on the way, never what happens: the same events, the same end state.
TEST_F(ComfortScreenTest, ReducedMotionLandsCoinsAtOnceWithTheSameEventsAndNoParticles) {
    openCat();
    int coinEvents = 0;
    // The callback holds a reference to the local counter, so the listener has to be removed
    // before this test returns.
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "UpdateCoins", [&coinEvents](engine::EventCustom*) { ++coinEvents; });
    for (bool still : {false, true}) {
        ComfortSettings::setOn(ComfortSwitch::ReducedMotion, still);
        coinEvents = 0;
        // Taken before the flight, so both leftover coins and new particle nodes would show up as
        // extra children.
        const size_t children = layer()->getChildrenCount();
        CoinFlightOptions options;
        options.coinCount = 5;
        const float seconds = runCoinFlight(layer(), {100, 100}, {500, 900}, options);
        EXPECT_EQ(seconds > 0.0f, !still);
        advance(0.05);
        // With reduced motion the five coins have arrived within 0.05 seconds; with ordinary
        // motion none has landed yet.
        EXPECT_EQ(coinEvents, still ? 5 : 0) << still;
        advance(1.0);
        // The counter runs from the start of the pass, so a coin that reported both at once and
        // again later would make the total exceed five.
        EXPECT_EQ(coinEvents, 5) << "every coin arrives once";
        GameController::getInstance()->doParticleEffect(layer(), {300, 300}, 10);
        EXPECT_EQ(layer()->getChildrenCount() > children, !still) << "bursts, and no coins left behind";
        advance(1.0);
    }
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(ComfortScreenTest, ReducedMotionMakesTheShuffleJump) {
    for (bool still : {false, true}) {
        // Opened inside the loop because each pass ends by destroying the Director, and the screen
        // with it.
        openCat();
        ComfortSettings::setOn(ComfortSwitch::ReducedMotion, still);
        tap(hud()->getshuffleButton());
        advance(0.1);
        const auto& slots = wheel()->getPositions();
        int onSlot = 0;
        for (OptionLetterTile* tile : wheel()->getOptionTileArray()) {
            const engine::Vec2 at = tile->getLetterSprite()->getPosition();
            // A tile counts when it is within half a unit of any slot. Which slot does not matter,
            // since a shuffle changes the places.
            onSlot += std::any_of(slots.begin(), slots.end(), [&](const engine::Vec2& s) { return s.fuzzyEquals(at, 0.5f); });
        }
        // About 0.1 seconds after the tap, ordinary motion has all four tiles between slots, while
        // reduced motion already has all four seated.
        EXPECT_EQ(onSlot, still ? int(slots.size()) : 0) << still;
        advance(1.0);
        engine::Director::destroyInstance();
        SetUp();
    }
}

} // namespace
