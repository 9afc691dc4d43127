#include "support/EngineFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class CompositionTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        testing::EngineFixture::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    CallFunc* mark() {
        return CallFunc::create([this] { marks.push_back(director->getTotalFrames()); });
    }
    Node* node = nullptr;
    std::vector<uint64_t> marks;
};

TEST_F(CompositionTest, SequenceRunsPartsBackToBackAndLastsTheirSum) {
    auto* sequence = Sequence::create(mark(), MoveBy::create(0.5f, {100, 0}), DelayTime::create(0.25f), mark(),
                                      MoveBy::create(0.25f, {0, 50}), mark(), nullptr);
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);
    node->runAction(sequence);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    frames(29);
    EXPECT_EQ(marks, (std::vector<uint64_t>{1, 45}));
    frames(1);
    EXPECT_EQ(marks, (std::vector<uint64_t>{1, 45, 60}));
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositionTest, TimeAPartOverrunsFlowsIntoTheNextPart) {
    node->runAction(Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})));
    director->step(0.2f);
    director->step(0.2f);
    director->step(0.2f); // 0.1 s into the second move
    EXPECT_TRUE(node->getPosition().fuzzyEquals({100, 20}, 1e-3f));
    director->step(0.4f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({100, 100}, 1e-3f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositionTest, SpawnRunsPartsTogetherAndLastsAsLongAsTheLongest) {
    node->runAction(
        Spawn::create(MoveBy::create(1.0f, {100, 0}), FadeTo::create(0.5f, 0), ScaleTo::create(0.25f, 2), nullptr));
    frames(15);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3f);
    frames(15);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), mark()), 3));
    frames(120);
    EXPECT_EQ(marks, (std::vector<uint64_t>{15, 30, 45}));
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositionTest, RepeatForeverKeepsItsRhythmWithoutDrift) {
    node->runAction(RepeatForever::create(RotateBy::createAboutVerticalAxis(0.7f, 45)));
    frames(7 * 60);
    EXPECT_NEAR(node->getRotationY(), 450.0f, 0.01f);
    director->step(0.3f); // frame lengths that do not divide the round
    director->step(0.3f);
    director->step(0.1f);
    EXPECT_NEAR(node->getRotationY(), 495.0f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositionTest, LoopsRestAtTheEndOfARoundWhileNobodyTouchesAndResumeOnInput) {
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.7f, 1.5f), ScaleTo::create(0.7f, 1.0f))));
    Node* turning = Node::create();
    scene->addChild(turning);
    turning->runAction(RepeatForever::create(RotateBy::create(1.0f, 80.0f)));
    director->setAmbientRestAfter(2.0);
    frames(150); // 2.5 s: past the rest time, in the middle of the second pulse
    EXPECT_GT(node->getScale(), 1.0f) << "a round under way is finished, not frozen";
    frames(30);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f) << "the pulse rests in its resting look";
    const float angle = turning->getRotation();
    EXPECT_NEAR(angle, 160.0f, 0.01f) << "a turn rests at the end of the round under way at 2 s";
    frames(120);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(turning->getRotation(), angle);

    director->noteActivity();
    frames(21); // a new round starts from its beginning
    EXPECT_NEAR(node->getScale(), 1.0f + 0.5f * 21 / 42, 0.01f);
    EXPECT_NEAR(turning->getRotation(), angle + 80.0f * 21 / 60, 0.01f);
    director->injectTap({1, 1}); // input keeps them going as long as it comes
    frames(100);
    EXPECT_GT(turning->getRotation(), angle + 80.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositionTest, SlowedLoopsMoveEveryOtherFrameAndLoseNoTime) {
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 60.0f)));
    node->runAction(MoveBy::create(4.0f, {240, 0})); // not a loop: every frame
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(RepeatForever::create(RotateBy::create(2.0f, 30.0f)));
    director->setAmbientSlowAfter(1.0, 2);
    frames(60);
    EXPECT_NEAR(node->getRotation(), 60.0f, 0.01f);
    std::vector<int> moved;
    for (int i = 0; i < 6; ++i) {
        const float before = node->getRotation(), otherBefore = other->getRotation();
        frames(1);
        moved.push_back(int(node->getRotation() != before) + int(other->getRotation() != otherBefore));
    }
    EXPECT_TRUE(moved == std::vector<int>({0, 2, 0, 2, 0, 2}) || moved == std::vector<int>({2, 0, 2, 0, 2, 0}))
        << "both loops move on the same frames";
    EXPECT_NEAR(node->getPositionX(), 66 * 240.0f / 240, 0.01f);
    frames(54); // 2 s in all: the loops kept their time
    EXPECT_NEAR(node->getRotation(), 120.0f, 0.01f);
    EXPECT_NEAR(other->getRotation(), 30.0f, 0.01f);
    director->injectTap({1, 1});
    frames(1);
    const float before = node->getRotation();
    frames(1);
    EXPECT_NE(node->getRotation(), before) << "input brings them back to every frame";
}

TEST_F(CompositionTest, ShowHideAndCallsTakeEffectWhenTheSequenceReachesThem) {
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5f), Show::create(), nullptr));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    frames(29);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(CompositionTest, EasedSequenceStillRunsEveryPart) {
    node->runAction(EaseSineInOut::create(
        Sequence::create(MoveBy::create(0.5f, {50, 0}), mark(), MoveBy::create(0.5f, {50, 0}), nullptr)));
    frames(60);
    EXPECT_EQ(marks, (std::vector<uint64_t>{30}));
    EXPECT_TRUE(node->getPosition().fuzzyEquals({100, 0}, 1e-3f));
}

TEST_F(CompositionTest, ClonesAndReversesAreIndependentAndUndoTheMove) {
    auto* there = Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 50}));
    node->runAction(Sequence::create(there, there->reverse()));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(there->clone());
    frames(120);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2::ZERO, 1e-3f));
    EXPECT_TRUE(other->getPosition().fuzzyEquals({100, 50}, 1e-3f));
}

TEST_F(CompositionTest, EmptyCompositionsAreRefused) {
    EXPECT_EQ(Sequence::create(std::vector<Action*>{}), nullptr);
    EXPECT_EQ(Spawn::create(nullptr, nullptr), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineInOut::create(nullptr), nullptr);
    auto endless = [] { return RepeatForever::create(DelayTime::create(1.0f)); };
    EXPECT_EQ(Sequence::create(DelayTime::create(1.0f), endless()), nullptr) << "it would never reach its end";
    EXPECT_EQ(Spawn::create(endless(), nullptr), nullptr);
    EXPECT_EQ(Repeat::create(endless(), 2), nullptr);
}

} // namespace
} // namespace engine
