/*
 * Checks text labels through the values they report and the draw records of a NullRenderer, with
 * no window. The fixture points FileUtils at the asset folder once the base fixture is set up, so
 * fonts load by relative path. Tests measure a label, or add it to the scene and step the director
 * with frames() or advanceTime() to see when it is repainted, moved or removed.
 */
#include "support/EngineFixture.h"

#include "engine/render/NullRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/AnimatedLabel.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class LabelNodeTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
    }
};
} // namespace

TEST_F(LabelNodeTest, TrueTypeNeedsItsFontWhileSystemFontsFallBack) {
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 20), nullptr);
    Label* system = Label::createWithSystemFont("नमस्ते", "No Such Face", 30);
    ASSERT_NE(system, nullptr);
    EXPECT_GT(system->getContentSize().width, 30);
    // Devanagari text must measure the same under these names as under an unknown face, so the
    // requested name may not change which glyphs are used.
    for (const char* face : {"arial", "Arial", "fonts/arial.ttf"}) {
        Label* named = Label::createWithSystemFont("नमस्ते", face, 30);
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->getContentSize(), system->getContentSize()) << face;
    }
}

TEST_F(LabelNodeTest, ContentSizeFollowsTextSizeAndDimensionsWithoutAWindow) {
    Label* label = Label::createWithTTF("COINS", "fonts/FUTURAXK_0.TTF", 40);
    ASSERT_NE(label, nullptr);
    const Size natural = label->getContentSize();
    EXPECT_GT(natural.width, 60);
    label->setFontSize(20); // shrinking to fit, as screens do with measured widths
    EXPECT_NEAR(label->getContentSize().width, natural.width / 2, 2);
    // A width of 0 sets no limit across; only the height is fixed here.
    label->setDimensions(0, 100);
    EXPECT_EQ(label->getContentSize().height, 100);
    label->setString("COINS COINS COINS COINS");
    // At size 20 a word is about half as wide as natural, so a box of 1.2 times natural holds two
    // words and a space but not three (1.5): four words make two lines.
    label->setDimensions(natural.width * 1.2f, 0);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize().width, natural.width * 1.2f);
    Label* bold = Label::createWithSystemFont("ಕನ್ನಡ", "fonts/arial.ttf", 30);
    const float regular = bold->getContentSize().width;
    bold->enableBold();
    EXPECT_NE(bold->getContentSize().width, regular); // the bold Noto face has other advances
}

TEST_F(LabelNodeTest, DrawsOneQuadAndRepaintsOnlyWhenChanged) {
    NullRenderer renderer;
    renderer.setRecording(true);
    director->setRenderer(&renderer);
    Label* label = Label::createWithTTF("PLAY", "fonts/arial.ttf", 30);
    label->setPosition(100, 100);
    scene->addChild(label);
    frames(1);
    ASSERT_EQ(renderer.getRecords().size(), 1u);
    const Texture* painted = renderer.getRecords()[0].texture;
    ASSERT_NE(painted, nullptr);
    frames(1);
    EXPECT_EQ(renderer.getRecords()[0].texture, painted);
    label->setString("STOP");
    frames(1);
    EXPECT_NE(renderer.getRecords()[0].texture, painted);
    // The renderer is a local variable, so the director has to let go of it before the test
    // returns.
    director->setRenderer(nullptr);
}

TEST_F(LabelNodeTest, AnimatedLabelFliesPastLetterByLetterAndRemovesItself) {
    AnimatedLabel* loading =
        AnimatedLabel::createWithTTF("Loading...", "fonts/FUTURAXK_0.TTF", 60, Size(500, 40), TextHAlignment::CENTER);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLetters().size(), 10u);
    loading->setPosition(250, 300);
    scene->addChild(loading);
    // Holds a reference so that the label can still be read after it has removed itself from the
    // scene.
    RefPtr<AnimatedLabel> watch(loading);
    loading->flyPastAndRemove();
    frames(1);
    EXPECT_TRUE(loading->getLetters().front()->isVisible());
    EXPECT_FALSE(loading->getLetters().back()->isVisible()); // later letters wait their turn
    // Halfway through, the word is complete: the last letter has come in and the first has not yet
    // gone.
    director->advanceTime(loading->flyPastDuration() / 2);
    for (Label* letter : loading->getLetters())
        EXPECT_TRUE(letter->isVisible());
    const float firstX = loading->getLetters()[0]->getPositionX(), lastX = loading->getLetters()[9]->getPositionX();
    EXPECT_LT(firstX, lastX); // letters sit in reading order while the word holds
    director->advanceTime(loading->flyPastDuration() / 2 + 0.1);
    EXPECT_EQ(loading->getParent(), nullptr);
}
