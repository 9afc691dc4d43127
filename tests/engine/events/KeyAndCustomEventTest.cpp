/*
 * Covers keyboard events and named custom events as the dispatcher delivers them. Injected keys
 * are queued and reach listeners in the next frame, while a custom event runs its listeners inside
 * the dispatch call, so several tests here run no frames. Custom listeners are either free, found
 * by event name, or tied to a node and then removed along with it. Counters and the log, captured
 * by reference, record who heard what.
 */
#include "support/EngineFixture.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionMoveInR.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class KeyAndCustomEventTest : public testing::EngineFixture {
protected:
    EventDispatcher* dispatcher() { return director->getEventDispatcher(); }
    std::vector<std::string> log;
};

TEST_F(KeyAndCustomEventTest, BackKeyHasCodeSixAndArrivesAsPressThenRelease) {
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode k, Event*) { log.push_back("pressed " + std::to_string(int(k))); };
    listener->onKeyReleased = [&](KeyCode k, Event*) { log.push_back("released " + std::to_string(int(k))); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    // Both injections fall in the same frame, so the final check also shows that the queue keeps
    // their order.
    director->injectKey(KeyCode::Back, true);
    director->injectKey(KeyCode::Back, false);
    EXPECT_TRUE(log.empty()) << "keys wait for the frame";
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST_F(KeyAndCustomEventTest, CustomEventsReachListenersOfTheirNameOnly) {
    int coins = 0, other = 0;
    dispatcher()->addCustomEventListener("UpdateCoins", [&](EventCustom* e) {
        EXPECT_EQ(e->getEventName(), "UpdateCoins");
        ++coins;
    });
    dispatcher()->addCustomEventListener("Other", [&](EventCustom*) { ++other; });
    dispatcher()->dispatchCustomEvent("UpdateCoins");
    dispatcher()->dispatchCustomEvent("UpdateCoins");
    dispatcher()->dispatchCustomEvent("Nobody");
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(other, 0);

    int payload = 41;
    // The user data arrives as an untyped pointer to the caller's own int, so sender and listener
    // must agree on the type. The increment from 41 shows in payload as soon as the dispatch
    // returns.
    dispatcher()->addCustomEventListener("Data", [&](EventCustom* e) { ++*static_cast<int*>(e->getUserData()); });
    dispatcher()->dispatchCustomEvent("Data", &payload);
    EXPECT_EQ(payload, 42);
}

TEST_F(KeyAndCustomEventTest, CustomListenersAreRemovedByNameOrByListener) {
    int a = 0, b = 0;
    EventListenerCustom* first = dispatcher()->addCustomEventListener("videoAdSuccess", [&](EventCustom*) { ++a; });
    dispatcher()->addCustomEventListener("videoAdSuccess", [&](EventCustom*) { ++b; });
    // Removing by listener leaves the other one of the same name in place: a stays 0 while b
    // reaches 1.
    dispatcher()->removeEventListener(first);
    dispatcher()->dispatchCustomEvent("videoAdSuccess");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    dispatcher()->removeCustomEventListeners("videoAdSuccess");
    dispatcher()->dispatchCustomEvent("videoAdSuccess");
    EXPECT_EQ(b, 1);
}

TEST_F(KeyAndCustomEventTest, AListenerRemovingListenersOfItsOwnEventMidDispatchIsSafe) {
    int later = 0, added = 0;
    dispatcher()->addCustomEventListener("Tick", [&](EventCustom*) {
        log.push_back("first");
        // This also removes the running listener, whose captures are still used on the next line,
        // so the dispatcher has to keep the callback alive until it returns.
        dispatcher()->removeCustomEventListeners("Tick");
        dispatcher()->addCustomEventListener("Tick", [&](EventCustom*) { ++added; });
    });
    dispatcher()->addCustomEventListener("Tick", [&](EventCustom*) { ++later; });
    dispatcher()->dispatchCustomEvent("Tick");
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(later, 0) << "removed before its turn";
    EXPECT_EQ(added, 0) << "added during the dispatch: hears from the next one";
    dispatcher()->dispatchCustomEvent("Tick");
    EXPECT_EQ(added, 1);
}

TEST_F(KeyAndCustomEventTest, NodeTiedCustomListenerDiesWithTheNode) {
    int heard = 0;
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerCustom::create("UpdateCoins", [&](EventCustom*) { ++heard; });
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher()->dispatchCustomEvent("UpdateCoins");
    // No frame runs before the second dispatch, so the listener must be gone as soon as its node
    // is removed.
    node->removeFromParent();
    dispatcher()->dispatchCustomEvent("UpdateCoins");
    EXPECT_EQ(heard, 1);
}

TEST_F(KeyAndCustomEventTest, NodeTiedCustomListenersOfBothScenesHearEventsDuringATransition) {
    int heardOld = 0, heardNew = 0;
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("UpdateCoins", [&](EventCustom*) { ++heardOld; }), scene);
    Scene* incoming = Scene::create();
    Node* label = Node::create();
    incoming->addChild(label);
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("UpdateCoins", [&](EventCustom*) { ++heardNew; }), label);
    director->replaceScene(TransitionMoveInR::create(0.5f, incoming));
    // Five of about 30 frames put the dispatch in mid-transition. Unlike touches, custom events
    // are not held back then, and both scenes are still there to hear them.
    frames(5);
    ASSERT_TRUE(director->isInTransition());
    dispatcher()->dispatchCustomEvent("UpdateCoins");
    EXPECT_EQ(heardOld, 1);
    EXPECT_EQ(heardNew, 1);
}

} // namespace
} // namespace engine
