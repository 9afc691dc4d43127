/*
 * Exercises touch routing through injected touches, with one log showing who was asked and in what
 * order. Helpers build window-sized nodes whose listeners log under a name, so the expected
 * strings reflect order and claims, not geometry. Injected touches wait for the next frame. There
 * a listener that returns true from onTouchBegan owns the touch and hears its later phases, and if
 * it also swallows, those behind it are not asked. Tests vary depth, fixed priority, visibility
 * and changes made during a dispatch.
 */
#include "support/EngineFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class TouchDispatchTest : public testing::EngineFixture {
protected:
    EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

    // A full-screen node with a listener that logs "<name> <phase>" and claims touches when asked to.
    struct Target {
        Node* node;
        EventListenerTouchOneByOne* listener;
    };
    // The returned pointers are plain, so they do not keep the node alive after it is removed from
    // its parent. A higher z is drawn later and therefore asked earlier.
    Target addTarget(Node* parent, const std::string& name, int z, bool claim, bool swallow) {
        Node* node = Node::create();
        node->setContentSize(director->getWinSize());
        parent->addChild(node, z);
        return {node, listen(node, name, claim, swallow)};
    }
    // Builds the listener without registering it, which lets a test choose node or fixed priority.
    // Name and claim are captured by value because the callbacks outlive this call.
    EventListenerTouchOneByOne* makeListener(const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        return l;
    }
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = makeListener(name, claim, swallow);
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // One frame is enough for the whole tap, so a claiming listener logs both began and ended.
    void tap() {
        director->injectTap({100, 100});
        frames(1);
    }
    std::vector<std::string> log;
};

TEST_F(TouchDispatchTest, TopmostInDrawingOrderIsAskedFirstAndSwallowingStopsTheRest) {
    Node* layer = Node::create();
    scene->addChild(layer);
    addTarget(layer, "back", -1, true, false);
    addTarget(layer, "middle", 0, true, true);
    addTarget(layer, "front", 5, false, true);
    listen(layer, "layer", true, false);
    tap();
    // Drawing order: back (z -1), layer itself, middle, front; asked in reverse. "front" declines, "middle" claims
    // and swallows, so "layer" and "back" never hear the touch.
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "middle began", "middle ended"}));
}

TEST_F(TouchDispatchTest, WithoutSwallowingEveryClaimingListenerFollowsItsTouch) {
    addTarget(scene, "a", 0, true, false);
    // Declining, "b" hears the beginning and nothing after it, while the two that claimed both get
    // the later phases.
    addTarget(scene, "b", 1, false, false);
    addTarget(scene, "c", 2, true, false);
    director->injectTouch(TouchPhase::Began, 3, {10, 10});
    director->injectTouch(TouchPhase::Moved, 3, {20, 20});
    director->injectTouch(TouchPhase::Cancelled, 3, {20, 20});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c began", "b began", "a began", "c moved", "a moved", "c cancelled",
                                             "a cancelled"}));
}

TEST_F(TouchDispatchTest, FixedPrioritiesGoAroundTheSceneGraphInAscendingOrder) {
    addTarget(scene, "graph", 0, true, false);
    // The order of registration is not the order of asking: -20 and -5 come before the scene
    // graph, 10 after it.
    dispatcher()->addEventListenerWithFixedPriority(makeListener("late", true, false), 10);
    dispatcher()->addEventListenerWithFixedPriority(makeListener("early", true, false), -5);
    dispatcher()->addEventListenerWithFixedPriority(makeListener("earliest", true, false), -20);
    director->injectTouch(TouchPhase::Began, 0, {1, 1});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"earliest began", "early began", "graph began", "late began"}));
}

TEST_F(TouchDispatchTest, TouchCarriesItsLocationsInDesignUnits) {
    Vec2 start, previous, now;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // Each move overwrites all three values, so the checks see the second move: its previous
    // location is the first move's, and the start is still where the touch began.
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    director->injectTouch(TouchPhase::Began, 1, {10, 10});
    director->injectTouch(TouchPhase::Moved, 1, {20, 15});
    director->injectTouch(TouchPhase::Moved, 1, {30, 40});
    frames(1);
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(20, 15));
    EXPECT_EQ(now, Vec2(30, 40));
}

TEST_F(TouchDispatchTest, ListenersChangedDuringDispatchTakeEffectSafely) {
    Target front = addTarget(scene, "front", 2, false, false);
    Target back = addTarget(scene, "back", 0, true, false);
    Target middle = addTarget(scene, "middle", 1, false, false);
    // "front" removes "middle" (not yet asked), adds a listener, and removes its own node.
    front.listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("front began");
        // With z order front, middle, back, neither of the other two has been asked yet. Removing
        // "middle" takes effect within this touch, while "added" has to wait for the next one.
        dispatcher()->removeEventListener(middle.listener);
        listen(back.node, "added", true, false);
        front.node->removeFromParent();
        return false;
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "back ended"}));
    log.clear();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"back began", "added began", "back ended", "added ended"}));
}

TEST_F(TouchDispatchTest, ListenersGoAwayWithTheirNodeAndSleepWhileItIsOutOfTheScene) {
    Target kept = addTarget(scene, "kept", 0, true, false);
    // Keeps the node alive while it has no parent to hold it.
    RefPtr<Node> holder = kept.node;
    // Without cleanup the listener stays registered but silent, and adding the node back wakes it
    // with no new registration. The later removal with cleanup drops the listener even though
    // holder still keeps the node.
    kept.node->removeFromParentAndCleanup(false);
    tap();
    EXPECT_TRUE(log.empty()) << "a node out of the running scene hears nothing";
    scene->addChild(kept.node);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"kept began", "kept ended"}));

    kept.node->removeFromParent();
    EXPECT_FALSE(dispatcher()->hasListener(kept.listener));
    Target gone = addTarget(scene, "gone", 0, true, false);
    // Here the listener is held instead of the node, so it can still be asked for its node after
    // that node is freed.
    RefPtr<EventListenerTouchOneByOne> listener = gone.listener;
    gone.node->removeFromParent();
    frames(1); // the node is freed here
    EXPECT_FALSE(dispatcher()->hasListener(listener.get()));
    EXPECT_EQ(listener->getAssociatedNode(), nullptr);
}

TEST_F(TouchDispatchTest, WhatIsNotDrawnCannotBeTouched) {
    Node* hiddenParent = Node::create();
    scene->addChild(hiddenParent, 3);
    addTarget(hiddenParent, "under hidden parent", 0, true, true);
    Target hidden = addTarget(scene, "hidden", 2, true, true);
    Target transparent = addTarget(scene, "transparent", 1, true, false);
    // Both hidden targets would claim and swallow, so "bottom" hearing the tap shows that they
    // were not asked. Hiding the parent is enough to hide its child.
    hidden.node->setVisible(false);
    hiddenParent->setVisible(false);
    transparent.node->setOpacity(0);
    addTarget(scene, "bottom", 0, true, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"transparent began", "bottom began", "transparent ended", "bottom ended"}))
        << "hidden nodes are skipped; a fully transparent one still counts as drawn";
}

TEST_F(TouchDispatchTest, AnOwnerHiddenMidTouchStillHearsItEnd) {
    Target button = addTarget(scene, "button", 0, true, true);
    button.listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("button began");
        // Visibility matters when a touch begins, not for its later phases, so the claim made here
        // still brings the move and the end.
        button.node->setVisible(false);
        return true;
    };
    director->injectTouch(TouchPhase::Began, 0, {1, 1});
    director->injectTouch(TouchPhase::Moved, 0, {2, 2});
    director->injectTouch(TouchPhase::Ended, 0, {2, 2});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button moved", "button ended"}));
    log.clear();
    tap();
    EXPECT_TRUE(log.empty()) << "hidden, it takes no new touch";
}

TEST_F(TouchDispatchTest, AnIdBegunAgainCancelsItsUnfinishedTouch) {
    addTarget(scene, "a", 0, true, false);
    director->injectTouch(TouchPhase::Began, 4, {1, 1});
    // The second beginning first cancels the touch still open under id 4, so the listener gets one
    // closing call for each beginning.
    director->injectTouch(TouchPhase::Began, 4, {2, 2});
    director->injectTouch(TouchPhase::Ended, 4, {2, 2});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a cancelled", "a began", "a ended"}));
}

TEST_F(TouchDispatchTest, DisabledListenersAndAnEndWithoutABeginningAreIgnored) {
    Target a = addTarget(scene, "a", 0, true, false);
    a.listener->setEnabled(false);
    tap();
    director->injectTouch(TouchPhase::Ended, 9, {1, 1});
    frames(1);
    EXPECT_TRUE(log.empty());
    Target b = addTarget(scene, "b", 1, true, false);
    // Both repeat registrations, by node and by fixed priority, must leave the first one as it
    // was.
    dispatcher()->addEventListenerWithSceneGraphPriority(b.listener, a.node);
    dispatcher()->addEventListenerWithFixedPriority(b.listener, -1);
    EXPECT_EQ(b.listener->getAssociatedNode(), b.node) << "a registered listener cannot be registered again";
    auto* incomplete = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithFixedPriority(incomplete, 1);
    EXPECT_FALSE(dispatcher()->hasListener(incomplete)) << "a touch listener needs onTouchBegan";
}

} // namespace
} // namespace engine
