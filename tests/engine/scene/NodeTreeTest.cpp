/*
 * Checks the node tree: drawing order, lookup, adding and removing, the enter, exit and cleanup
 * callbacks, and pausing. Marker nodes make the walk observable, by drawing a quad coloured with
 * their id and by writing their callbacks to an optional log. The fixture gives the director a
 * recording renderer, so running a frame turns the scene into a list of ids. The timed tests rely
 * on 30 frames covering half of a one-second action.
 */
#include "support/EngineFixture.h"

#include "engine/actions/MoveBy.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Draws one quad whose red channel is its id, so the renderer's record shows the drawing order.
class Marker : public Node {
public:
    // Returns an autoreleased node, so it has to be added to a parent or held in a RefPtr before
    // the pool drains. The log is borrowed and must outlive the node; null turns logging off.
    static Marker* create(uint8_t id, std::vector<std::string>* log = nullptr) {
        auto* m = new Marker();
        m->m_id = id;
        m->m_log = log;
        m->setContentSize({10, 10});
        m->autorelease();
        return m;
    }
    void draw(Renderer& renderer, const AffineTransform& t, uint8_t opacity) override {
        renderer.drawQuad(t, getContentSize(), Color4B(m_id, 0, 0, opacity));
    }
    // Logs after the base call, which enters the children first, so a child's line precedes its
    // parent's.
    void onEnter() override {
        Node::onEnter();
        if (m_log) m_log->push_back(std::to_string(m_id) + " enter");
    }
    // Logs before the base call passes the exit on to the children, so the parent's line comes
    // first, the reverse of entering; cleanup does the same.
    void onExit() override {
        if (m_log) m_log->push_back(std::to_string(m_id) + " exit");
        Node::onExit();
    }
    void cleanup() override {
        if (m_log) m_log->push_back(std::to_string(m_id) + " cleanup");
        Node::cleanup();
    }

private:
    uint8_t m_id = 0;
    std::vector<std::string>* m_log = nullptr;
};

class NodeTreeTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        testing::EngineFixture::SetUp();
        renderer.setRecording(true);
        director->setRenderer(&renderer);
    }
    // Runs one frame and reads the ids back from the red channel of the recorded quads. Tests call
    // it repeatedly and compare whole lists, so the records must cover just the latest frame.
    std::vector<int> drawnIds() {
        frames(1);
        std::vector<int> ids;
        for (const auto& r : renderer.getRecords())
            ids.push_back(r.firstColor.r);
        return ids;
    }
    NullRenderer renderer;
    std::vector<std::string> log;
};

TEST_F(NodeTreeTest, ChildrenDrawByZOrderWithTiesInInsertionOrderAndNegativeZBelowTheParent) {
    Marker* parent = Marker::create(1);
    scene->addChild(parent);
    Marker* two = Marker::create(2);
    parent->addChild(two, 0);
    parent->addChild(Marker::create(3), -1);
    parent->addChild(Marker::create(4), 0);
    parent->addChild(Marker::create(5), 2);
    parent->addChild(Marker::create(6), -1);
    // Sorted by z this is 3 and 6 at -1, the parent itself, 2 and 4 at 0, then 5 at 2; equal z
    // keeps the order of adding.
    EXPECT_EQ(drawnIds(), (std::vector<int>{3, 6, 1, 2, 4, 5}));

    two->setLocalZOrder(3);
    EXPECT_EQ(drawnIds(), (std::vector<int>{3, 6, 1, 4, 5, 2}));
    parent->reorderChild(two, -2);
    EXPECT_EQ(drawnIds(), (std::vector<int>{2, 3, 6, 1, 4, 5}));
}

TEST_F(NodeTreeTest, HiddenNodesDrawNothingOfTheirSubtree) {
    Marker* parent = Marker::create(1);
    scene->addChild(parent);
    parent->addChild(Marker::create(2));
    scene->addChild(Marker::create(3));
    parent->setVisible(false);
    EXPECT_EQ(drawnIds(), (std::vector<int>{3}));
}

TEST_F(NodeTreeTest, LookupByTagAndNameFindsTheFirstMatchingChild) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, "bee");
    // Both children now carry tag 7, so the lookup has to settle for the first one added, and b
    // turns up under that tag once a is removed.
    b->setTag(7);
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    // The typed lookup yields null when the child found by name is not of the requested type.
    EXPECT_EQ(parent->getChildByName<Marker>("bee"), nullptr);
    EXPECT_EQ(parent->getChildByTag<Node>(7), a);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), b);
    parent->removeChildByName("bee");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, ANodeWithAParentCannotBeAddedElsewhere) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    // Adding a node to itself is refused as well; the count of 1 is the earlier child.
    first->addChild(first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
}

TEST_F(NodeTreeTest, EnterAndExitReachTheWholeSubtreeOnlyWhileInTheRunningScene) {
    Marker* parent = Marker::create(1, &log);
    parent->addChild(Marker::create(2, &log));
    EXPECT_TRUE(log.empty());
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"2 enter", "1 enter"}));
    EXPECT_TRUE(parent->isRunning());
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"1 exit", "2 exit", "1 cleanup", "2 cleanup"}));
    // Removing the parent leaves its own subtree attached, so the child can still be reached
    // through it, no longer running.
    EXPECT_FALSE(parent->getChildren()[0]->isRunning());
}

TEST_F(NodeTreeTest, RemovingWithoutCleanupKeepsActionsForALaterReturn) {
    // The RefPtr keeps the node alive through the frames it spends outside the scene, when no
    // parent holds it.
    RefPtr<Node> node = Node::create();
    scene->addChild(node.get());
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(30);
    node->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f) << "actions hold while the node is out of the scene";
    scene->addChild(node.get());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    // This second move is still running when the node is removed with the default cleanup, which
    // drops it, unlike the removal above.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTreeTest, PausingANodeHoldsItsTimersActionsAndTouchesUntilResumed) {
    Node* node = Node::create();
    // Covering the whole window makes sure that the taps at (5, 5) land on the node.
    node->setContentSize(director->getWinSize());
    scene->addChild(node);
    int ticks = 0, touches = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    auto* listener = EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true to claim it.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    frames(30);
    node->pause();
    director->injectTap({5, 5});
    frames(30);
    // One tick came with each of the first 30 frames and none during the pause; resuming later
    // continues the move from x = 30 instead of restarting it.
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(touches, 0);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    node->resume();
    director->injectTap({5, 5});
    frames(30);
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(touches, 1);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
}

TEST_F(NodeTreeTest, CallbacksMayRemoveSiblingsWhileTheTreeIsEntered) {
    // A child that removes its next sibling and adds a new one from onEnter must not upset the walk.
    class Rearranger : public Node {
    public:
        void onEnter() override {
            // The base call comes first so that this node is already running when it changes its
            // parent's list of children, which the parent is still walking through.
            Node::onEnter();
            Node* parent = getParent();
            parent->removeChild(parent->getChildByName("victim"));
            parent->addChild(Node::create(), 0, "newcomer");
        }
    };
    Node* parent = Node::create();
    auto* rearranger = new Rearranger();
    rearranger->autorelease();
    parent->addChild(rearranger);
    parent->addChild(Node::create(), 0, "victim");
    scene->addChild(parent);
    frames(1);
    EXPECT_EQ(parent->getChildByName("victim"), nullptr);
    ASSERT_NE(parent->getChildByName("newcomer"), nullptr);
    // The newcomer joined a parent in the middle of being entered and must end up running too,
    // though it was not in the list when the walk began.
    EXPECT_TRUE(parent->getChildByName("newcomer")->isRunning());
}

} // namespace
} // namespace engine
