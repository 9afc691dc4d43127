#include "GameScreenFixture.h"

#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerLetterTile.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/HudLayer.h"
#include "goals/BonusWordPopUp.h"
#include "localisation/MeaningCardPopUp.h"
#include "localisation/MeaningIndex.h"
#include "localisation/Romaniser.h"
#include "popups/PopUpManager.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

class MeaningCardTest : public GameScreenFixture {
protected:
    void TearDown() override {
        me_Language = "ENGLISH";
        MeaningIndex::getInstance()->unload();
        GameScreenFixture::TearDown();
    }

    MeaningCardPopUp* card() const { return dynamic_cast<MeaningCardPopUp*>(hud()->getPopUpManager()->getPopUp()); }

    // Taps the first slot of grid row `row`.
    void tapRow(int row) { tap(grid()->getAnswerWordArray()[row]->getLetterTiles()[0]->getTileSprite()); }
};

TEST_F(MeaningCardTest, TappingAFoundWordOpensItsMeaningAndAnEmptyRowOpensNothing) {
    writeWordList(R"([{"L":"C,A,T","W":["A,T","C,A,T"],"B":["T,A"]}])");
    openLevel();
    dragWord({"C", "A", "T"});
    advance(2.0);
    tapRow(0);  // "AT" is not found yet
    advance(1.0);
    EXPECT_EQ(card(), nullptr);
    tapRow(1);
    advance(1.0);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getWordLabel()->getString(), "CAT");
    EXPECT_EQ(card()->getRomanisedLabel(), nullptr) << "English words need no romanised line";
    EXPECT_NE(card()->getMeaningLabel()->getString().find("noun: feline mammal"), std::string::npos)
        << card()->getMeaningLabel()->getString();
}

TEST_F(MeaningCardTest, ABonusWordFoundOnTheScreenOpensItsMeaningFromTheBonusWords) {
    writeWordList(R"([{"L":"C,A,T","W":["A,T","C,A,T"],"B":["T,A","A,C,T"]}])");
    openLevel();
    dragWord({"A", "C", "T"});
    advance(2.0);
    tap(hud()->getbonusButton());
    advance(1.0);
    auto* bonus = dynamic_cast<BonusWordPopUp*>(hud()->getPopUpManager()->getPopUp());
    ASSERT_NE(bonus, nullptr);
    ASSERT_EQ(bonus->getWordButtons().size(), 1u) << "only the words found on this screen";
    tap(bonus->getWordButtons()[0]);
    advance(1.5);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getWordLabel()->getString(), "ACT");
    EXPECT_FALSE(card()->getMeaningLabel()->getString().empty());
}

TEST_F(MeaningCardTest, IndianWordShowsItsReadingAndSaysNoMeaningIsKnown) {
    me_Language = "TAMIL";
    writeWordList(R"([{"L":"வீ,டு,க","W":["வீ,டு"],"B":[]}])", "Tamil_Data.json");
    openLevel();
    hud()->openMeaningCard("வீ,டு");
    advance(1.0);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getWordLabel()->getString(), "வீடு");
    ASSERT_NE(card()->getRomanisedLabel(), nullptr);
    EXPECT_EQ(card()->getRomanisedLabel()->getString(), "vīṭu");
    EXPECT_EQ(card()->getMeaningLabel()->getString(), toastFor("NoMeaning"));
}

} // namespace
