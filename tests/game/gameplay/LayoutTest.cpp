/*
 * Measures where the parts of the game screen end up on several screen shapes, and whether wide
 * letters fit their tiles. Each layout test loops over the screens: it opens a crowded level on
 * one, compares bounding boxes, then destroys the Director and calls SetUp for a fresh start.
 * Frame size, safe area and scale must be in place before the level opens. The vertical checks
 * rely on y growing upwards, so a minimum is a lower edge and a maximum an upper one.
 */
#include "GameScreenFixture.h"

#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerLetterTile.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "localisation/LanguageTranslator.h"

#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

namespace {

// The three screens the game is checked on; insets are frame pixels taken off the top and bottom.
struct Screen {
    const char* name;
    engine::Size frame;
    float topInset, bottomInset;
};
const Screen kScreens[] = {
    {"phone 1080x1920", {1080, 1920}, 0, 0},
    {"notched 1080x2400", {1080, 2400}, 120, 60},
    {"tablet 1536x2048", {1536, 2048}, 0, 0},
};

// Eight answers, one of them seven letters long, on a seven-letter wheel.
const char* const kCrowdedLevel =
    R"([{"L":"S,T,R,E,A,M,S","W":["A,T","M,E","S,E,A","T,E,A","R,A,T","M,A,T,E","T,E,A,M","S,T,R,E,A,M,S"]}])";

// The comparisons are strict, so boxes that just touch do not overlap: an edge at 100 against
// another edge at 100 counts as clear.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

class LayoutTest : public GameScreenFixture {
protected:
    // Replaces the screen that SetUp configured, so it has to run after SetUp and before anything
    // is measured.
    void openOn(const Screen& screen) {
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(screen.frame);
        director->setDesignResolutionSize(768, 1136, engine::ResolutionPolicy::NoBorder);
        // Frame pixels per design unit. At 2400 / 1136, about 2.11, an inset of 120 pixels becomes
        // 56.8 units and one of 60 becomes 28.4.
        const float perUnit = director->getFrameScale().y;
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size visible = director->getVisibleSize();
        const float top = screen.topInset / perUnit, bottom = screen.bottomInset / perUnit;
        // The lower inset raises the origin, and both insets shorten the height. The width is left
        // whole.
        const engine::Rect safe(origin.x, origin.y + bottom, visible.width, visible.height - top - bottom);
        director->setSafeAreaRect(safe);
        // The same formula as in SetUp, worked out again because the insets and the frame have
        // changed the safe area.
        m_fScale = std::min(safe.size.width / 720.0f, safe.size.height / 1280.0f);
        writeWordList(kCrowdedLevel);
        openLevel();
    }

    // Where the place name's letters are: its text width and about one font size of height.
    engine::Rect placeNameBand() const {
        engine::Label* label = layer()->getplaceLbl();
        const float width = label->getTextSize().width, height = label->getFontSize();
        // Treats the label's position as the centre of the text, so half the width and half the
        // height are taken off to reach the lower left corner.
        return {label->getPositionX() - width / 2, label->getPositionY() - height / 2, width, height};
    }
};

TEST_F(LayoutTest, PlaceNameClearsTheTopBarButtons) {
    for (const Screen& screen : kScreens) {
        openOn(screen);
        const engine::Rect band = placeNameBand();
        for (engine::MenuItemSprite* button :
             {hud()->getbackButton(), hud()->getdailyEventButton(), hud()->getcoinButton()}) {
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(overlaps(band, button->getBoundingBox())) << screen.name;
        }
        const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
        EXPECT_LE(band.size.width, safe.size.width) << screen.name;
        engine::Director::destroyInstance();
        // SetUp restores the default phone, which the next openOn replaces. The Director is new by
        // then, so nothing from the last screen carries over.
        SetUp();
    }
}

TEST_F(LayoutTest, CrowdedRowsStayInsideThePictureAndBelowThePlaceName) {
    for (const Screen& screen : kScreens) {
        openOn(screen);
        // Two different limits apply: tiles must stay within the picture's left and right edges,
        // but above the lower edge of the answers' frame.
        const engine::Rect frame = layer()->getAnswersBg()->getBoundingBox();
        ASSERT_NE(layer()->getplaceBg(), nullptr);
        const engine::Rect picture = layer()->getplaceBg()->getBoundingBox();
        const float nameBottom = placeNameBand().getMinY();
        const auto& rows = grid()->getAnswerWordArray();
        // Stops the test if a row is missing, since the loop below would pass on fewer rows
        // without testing the crowded case.
        ASSERT_EQ(rows.size(), 8u);
        for (AnswerWord* row : rows) {
            for (AnswerLetterTile* tile : row->getLetterTiles()) {
                const engine::Rect box = tile->getTileSprite()->getBoundingBox();
                EXPECT_GE(box.getMinX(), picture.getMinX()) << screen.name << " " << row->getAnsWordString();
                EXPECT_LE(box.getMaxX(), picture.getMaxX()) << screen.name << " " << row->getAnsWordString();
                // The 0.01 allows for rounding where a tile lies right on the limit.
                EXPECT_GE(box.getMinY(), frame.getMinY() - 0.01f) << screen.name;
                EXPECT_LE(box.getMaxY(), nameBottom + 0.01f) << screen.name << " " << row->getAnsWordString();
            }
        }
        // The picture itself never leaves the frame (narrow phones).
        EXPECT_LE(picture.size.width, frame.size.width + 0.01f) << screen.name;
        EXPECT_LE(picture.size.height, frame.size.height + 0.01f) << screen.name;
        engine::Director::destroyInstance();
        SetUp();
    }
}

TEST_F(LayoutTest, WordBubbleSitsBetweenTheAnswersAndTheWheel) {
    for (const Screen& screen : kScreens) {
        openOn(screen);
        // The bubble shows at the design scale once a letter is selected.
        touchPath({tileCentre(0), tileCentre(0) + engine::Vec2(1, 1)});
        const engine::Rect bubble = wheel()->getWordBubble()->getBoundingBox();
        EXPECT_LE(bubble.getMaxY(), layer()->getAnswersBg()->getBoundingBox().getMinY()) << screen.name;
        for (OptionLetterTile* tile : wheel()->getOptionTileArray()) {
            // Checked against each letter, as the highest one on the wheel sets the limit and its
            // index depends on the layout.
            EXPECT_GE(bubble.getMinY(), tile->getLetterSprite()->getBoundingBox().getMaxY()) << screen.name;
        }
        // Ends the touch before the Director is destroyed, so no drag is left open.
        release(tileCentre(0));
        engine::Director::destroyInstance();
        SetUp();
    }
}

TEST_F(LayoutTest, WideLettersShrinkToFitTheirTiles) {
    // Conjuncts and long clusters are wider than a plain letter at the wheel's and the grid's font size.
    writeWordList(R"([{"L":"क्ष्म्य,त्र्य,W","W":["क्ष्म्य,त्र्य","W,त्र्य"]}])", "Hindi_Data.json");
    // Switches the global language for this test. The destructor sets it back even when an
    // assertion returns early, so later tests see English again.
    struct Hindi {
        Hindi() { me_Language = "HINDI"; }
        ~Hindi() { me_Language = "ENGLISH"; }
    } hindi;
    // Opened after the language is switched, so that the screen loads the Hindi list.
    openLevel();
    for (OptionLetterTile* tile : wheel()->getOptionTileArray()) {
        // The widest text allowed on a wheel tile, as a share of the disc's width on screen: a
        // disc of 100 units leaves 74.
        const float disc = tile->getLetterSprite()->getBoundingBox().size.width * 0.74f;
        EXPECT_LE(tile->getLetterLabel()->getTextSize().width, disc) << tile->getLetter();
    }
    dragWord({"क्ष्म्य", "त्र्य"});
    advance(1.0);
    for (AnswerLetterTile* tile : grid()->getAnswerWordArray()[0]->getLetterTiles()) {
        // A letter that was not placed would make the width check meaningless, so the solved word
        // is confirmed first.
        ASSERT_TRUE(tile->HasContain());
        // Uses the tile's own unscaled size, with 20 units kept free across the width: a face of
        // 100 leaves 80 for the text.
        const engine::Size face = tile->getTileSprite()->getContentSize();
        EXPECT_LE(tile->getLetterLabel()->getTextSize().width, face.width - 20) << tile->getLetter();
    }
}

} // namespace
