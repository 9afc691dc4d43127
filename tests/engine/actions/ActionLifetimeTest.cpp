#include "support/EngineFixture.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ActionLifetimeTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        testing::EngineFixture::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionLifetimeTest, ActionsAreFoundAndStoppedByTag) {
    Action* a = node->runAction(MoveBy::create(1.0f, {100, 0}));
    a->setTag(7);
    Action* b = node->runAction(MoveBy::create(1.0f, {0, 100}));
    b->setTag(7);
    Action* c = node->runAction(RepeatForever::create(MoveBy::create(1.0f, {1, 1})));
    c->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), a);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAction(c);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
}

TEST_F(ActionLifetimeTest, RemoveSelfRemovesTheNodeWhenReachedAndNothingAfterItRuns) {
    bool after = false;
    node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(),
                                     CallFunc::create([&] { after = true; }), nullptr));
    frames(29);
    EXPECT_EQ(node->getParent(), scene);
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(5);
    EXPECT_FALSE(after) << "cleanup stopped the rest of the sequence";
}

TEST_F(ActionLifetimeTest, ACallThatStopsEverythingMidFrameIsSafe) {
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(CallFunc::create([&] {
        other->stopAllActions();
        node->stopAllActions();
        other->runAction(MoveBy::create(0.5f, {0, 10})); // starts next frame
    }));
    frames(1);
    const float xWhenStopped = other->getPositionX();
    frames(30);
    EXPECT_TRUE(other->getPosition().fuzzyEquals({xWhenStopped, 10}, 1e-3f));
}

TEST_F(ActionLifetimeTest, NodeStaysAliveWhileItsActionsRunAndActionsDieWithCleanup) {
    WeakHandle<Node> watched = node;
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->removeFromParentAndCleanup(false);
    frames(2);
    ASSERT_TRUE(watched) << "the action manager holds a running node";
    watched->stopAllActions();
    frames(1);
    EXPECT_FALSE(watched) << "with its actions gone the node is freed";
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetimeTest, AnActionStartedByATimerEndsItsDurationAfterTheTimerFired) {
    // The timer fires at 0.5 s; the move it starts must end at 1.0 s, whichever callback started it.
    node->scheduleOnce([this](float) { node->runAction(MoveBy::create(0.5f, {100, 0})); }, 0.5f, "start");
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([other] {
                                          other->runAction(MoveBy::create(0.5f, {100, 0}));
                                      }),
                                      nullptr));
    frames(59);
    EXPECT_LT(node->getPositionX(), 100.0f);
    EXPECT_LT(other->getPositionX(), 100.0f);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(other->getPositionX(), 100.0f);
    EXPECT_NEAR(node->getPositionX(), other->getPositionX(), 1e-4f);
}

TEST_F(ActionLifetimeTest, ActionsOfANodeOutsideTheSceneWaitForIt) {
    RefPtr<Node> outside = Node::create();
    outside->runAction(MoveBy::create(0.5f, {100, 0}));
    frames(30);
    EXPECT_EQ(outside->getPosition(), Vec2::ZERO);
    scene->addChild(outside.get());
    frames(30);
    EXPECT_EQ(outside->getPosition(), Vec2(100, 0));
}

} // namespace
} // namespace engine
