#include "GameScreenFixture.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerLetterTile.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/HudLayer.h"
#include "goals/BonusWordPopUp.h"
#include "localisation/MeaningCardPopUp.h"
#include "localisation/MeaningIndex.h"
#include "localisation/Romaniser.h"
#include "localisation/WordSpeaker.h"
#include "popups/PopUpManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

class MeaningCardTest : public GameScreenFixture {
protected:
    void TearDown() override {
        engine::SpeechSynthesizer::end();
        WordSpeaker::setSayFoundOn(false);
        me_Language = "ENGLISH";
        MeaningIndex::getInstance()->unload();
        GameScreenFixture::TearDown();
    }

    MeaningCardPopUp* card() const { return dynamic_cast<MeaningCardPopUp*>(hud()->getPopUpManager()->getPopUp()); }

    // How many spoken words have reached the mixer, once the speech worker is done and a frame has run.
    static size_t spokenWords() {
        engine::SpeechSynthesizer::getInstance()->waitUntilIdle();
        advance(0.05);
        size_t count = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->getRecordedCalls())
            count += call.op == "playSamples" && call.samples > 0 ? 1 : 0;
        return count;
    }

    // The card of CAT on a level of its own, with the sound effects on.
    void openCardOfCat() {
        writeWordList(R"([{"L":"C,A,T","W":["A,T","C,A,T"],"B":["T,A"]}])");
        openLevel();
        GameController::getInstance()->setSFXEnabled(true);
        hud()->openMeaningCard("C,A,T");
        advance(1.0);
    }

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

TEST_F(MeaningCardTest, SpeakerButtonSaysTheWordUnlessSoundEffectsAreOff) {
    if (!WordSpeaker::isAvailable()) GTEST_SKIP() << "this build cannot speak";
    openCardOfCat();
    ASSERT_NE(card(), nullptr);
    ASSERT_NE(card()->getSpeakerButton(), nullptr);
    const size_t before = spokenWords();
    tap(card()->getSpeakerButton());
    EXPECT_EQ(spokenWords(), before + 1);
    GameController::getInstance()->setSFXEnabled(false);
    tap(card()->getSpeakerButton());
    EXPECT_EQ(spokenWords(), before + 1) << "muted with the sound effects";
    GameController::getInstance()->setSFXEnabled(true);
}

TEST_F(MeaningCardTest, TheSpeakerButtonShowsItIsSpeakingUntilTheWordHasSounded) {
    if (!WordSpeaker::isAvailable()) GTEST_SKIP() << "this build cannot speak";
    openCardOfCat();
    ASSERT_NE(card(), nullptr);
    engine::MenuItemSprite* speaker = card()->getSpeakerButton();
    ASSERT_NE(speaker, nullptr);
    const float still = speaker->getScale();
    EXPECT_FALSE(card()->isShowingSpeech());
    tap(speaker);
    EXPECT_TRUE(card()->isShowingSpeech());
    spokenWords();
    advance(0.1);
    EXPECT_TRUE(card()->isShowingSpeech()) << "while the samples play";
    EXPECT_NE(speaker->getScale(), still);
    advance(4.0);
    EXPECT_FALSE(card()->isShowingSpeech()) << "the word has sounded";
    EXPECT_FLOAT_EQ(speaker->getScale(), still);
    EXPECT_EQ(speaker->getColor(), engine::Color3B::WHITE);
}

TEST_F(MeaningCardTest, MoreLineTurnsThroughWholeSensesAndBackToTheFirst) {
    writeWordList(R"([{"L":"T,E,A","W":["T,E,A"],"B":["E,A,T","A,T,E"]}])");
    openLevel();
    hud()->openMeaningCard("T,E,A");
    advance(1.0);
    ASSERT_NE(card(), nullptr);
    const auto pages = card()->getPages();
    ASSERT_GE(pages.size(), 2u) << "tea has four senses";
    ASSERT_NE(card()->getMoreButton(), nullptr);
    EXPECT_EQ(card()->getMeaningLabel()->getString(), pages[0]);
    EXPECT_EQ(pages[0].rfind("noun: a beverage made by steeping tea leaves in water", 0), 0u) << pages[0];
    for (size_t i = 1; i <= pages.size(); ++i) {
        tap(card()->getMoreButton());
        advance(0.1);
        EXPECT_EQ(card()->getMeaningLabel()->getString(), pages[i % pages.size()]);
    }
    for (const std::string& page : pages) {
        size_t senses = 1;
        for (size_t at = page.find("\n\n"); at != std::string::npos; at = page.find("\n\n", at + 2)) ++senses;
        EXPECT_LE(senses, 2u) << "one or two senses a page: " << page;
        EXPECT_EQ(page.find("…"), std::string::npos);
    }
}

TEST_F(MeaningCardTest, InflectedWordNamesItsBaseAndAWordOfOneSenseHasNoMoreLine) {
    writeWordList(R"([{"L":"T,E,A","W":["T,E,A"],"B":["E,A,T","A,T,E","E,T,A"]}])");
    openLevel();
    hud()->openMeaningCard("A,T,E");
    advance(1.0);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getMeaningLabel()->getString().rfind("past tense of eat: take in solid food", 0), 0u)
        << card()->getMeaningLabel()->getString();
    card()->closeWithResult("close");
    advance(1.0);
    hud()->openMeaningCard("E,T,A");
    advance(1.0);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getMeaningLabel()->getString(), "noun: the 7th letter of the Greek alphabet");
    EXPECT_EQ(card()->getMoreButton(), nullptr);
}

TEST_F(MeaningCardTest, HindiCardShowsTheReadingAsSpokenAndTheEnglishGloss) {
    me_Language = "HINDI";
    writeWordList(R"([{"L":"म,न,का","W":["म,न","का,म"],"B":[]}])", "Hindi_Data.json");
    openLevel();
    hud()->openMeaningCard("का,म");
    advance(1.0);
    ASSERT_NE(card(), nullptr);
    ASSERT_NE(card()->getRomanisedLabel(), nullptr);
    EXPECT_EQ(card()->getRomanisedLabel()->getString(), "kām");
    EXPECT_EQ(card()->getMeaningLabel()->getString(), "noun: work; job; task; desire");
}

TEST_F(MeaningCardTest, FoundWordsAreSaidOnlyWithTheSwitchOn) {
    if (!WordSpeaker::isAvailable()) GTEST_SKIP() << "this build cannot speak";
    writeWordList(R"([{"L":"C,A,T","W":["A,T","C,A,T"],"B":["T,A","A,C,T"]}])");
    openLevel();
    GameController::getInstance()->setSFXEnabled(true);
    const size_t before = spokenWords();
    dragWord({"A", "T"});
    advance(1.0);
    EXPECT_EQ(spokenWords(), before) << "off at first";
    WordSpeaker::setSayFoundOn(true);
    EXPECT_TRUE(engine::Preferences::getInstance()->getBoolForKey(WordSpeaker::SAY_FOUND_KEY, false));
    dragWord({"A", "C", "T"});
    advance(1.0);
    EXPECT_EQ(spokenWords(), before + 1) << "bonus words too";
    dragWord({"C", "A", "T"});
    advance(1.0);
    EXPECT_EQ(spokenWords(), before + 2);
}

} // namespace
