/*
 * Keeps a retained list of listeners and offers each custom event, touch, scroll or key to them in
 * priority order. Every dispatch raises m_dispatchDepth, takes a retained, sorted snapshot, and
 * checks each listener again just before calling it. While the depth is above zero, the main list
 * does not change: additions wait in m_pending and removals only clear a flag. When the outermost
 * dispatch ends, sweep merges the additions and releases what was removed. Touches add state of
 * their own, as a listener that claims a touch at its start is the one to hear its later phases.
 */
#include "engine/events/EventDispatcher.h"

#include "../scene/ChildOrder.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
// Used both when a snapshot is built and again before each callback, because an earlier callback
// may have removed, disabled or paused a later listener. The registered check comes first: removal
// clears the node, which would otherwise make the listener look like one without a node.
bool canHear(const EventListener* listener) {
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) return false;
    const Node* node = listener->getAssociatedNode();
    return !node || node->isRunning();
}

// The scenes on screen from bottom to top: both scenes of a transition, else the running scene.
std::vector<Node*> scenesOnScreen() {
    Director* director = Director::getInstanceIfExists();
    Scene* running = director ? director->getRunningScene() : nullptr;
    auto* transition = dynamic_cast<TransitionScene*>(running);
    if (!transition) return {running};
    return {transition->getOutScene(), transition->getInScene()};
}

// Holds a retained copy of the listeners for one dispatch, so callbacks may remove any of them.
class Snapshot {
public:
    explicit Snapshot(std::vector<EventListener*> listeners) : m_listeners(std::move(listeners)) {
        for (EventListener* l : m_listeners)
            l->retain();
    }
    ~Snapshot() {
        for (EventListener* l : m_listeners)
            l->release();
    }
    // A copy would release listeners it never retained.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const std::vector<EventListener*>& get() const { return m_listeners; }

private:
    std::vector<EventListener*> m_listeners;
};
} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Takes one reference, which sweep gives back after removal. The growing m_order settles ties
// between listeners in favour of the one added first.
void EventDispatcher::add(EventListener* listener) {
    if (!listener || listener->isRegistered()) return;
    if (!listener->checkAvailable()) {
        logWarning("EventDispatcher: listener without callbacks ignored");
        return;
    }
    listener->retain();
    listener->m_registered = true;
    listener->m_order = m_nextOrder++;
    if (m_dispatchDepth > 0) {
        // orderedListeners reads only m_listeners, so a listener added inside a callback hears
        // neither the current event nor nested ones until the outermost dispatch has ended.
        m_pending.push_back(listener);
    } else {
        m_listeners.push_back(listener);
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // The registered check stands before the writes, so adding a listener twice cannot move it to
    // another node.
    if (!listener || !node || listener->isRegistered()) return;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    // A listener on a node that is not yet running starts paused and stays silent until it is
    // resumed for that node.
    listener->m_paused = !node->isRunning();
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    // Zero is refused because it is the value that listeners bound to a node carry.
    if (!listener || fixedPriority == 0 || listener->isRegistered()) return;
    listener->m_node = nullptr;
    listener->m_fixedPriority = fixedPriority;
    listener->m_paused = false;
    add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places these listeners after those bound to nodes. The autoreleased listener
    // stays alive through the reference that add takes.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Outside a dispatch the listener is released at once, so a caller without a reference of its own
// must not use the pointer afterwards. During a dispatch it goes quiet now and is released later.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    listener->m_registered = false;
    listener->m_node = nullptr;
    if (m_dispatchDepth == 0) sweep();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Walks a copy, since each removal may sweep and so reshape m_listeners in the middle of the
    // loop.
    for (EventListener* l : getListeners()) {
        if (l->getType() == type) removeEventListener(l);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (EventListener* l : getListeners()) {
        // The type is tested first because static_cast does not check that the listener really is
        // a custom one.
        auto* custom = l->getType() == EventListener::Type::Custom ? static_cast<EventListenerCustom*>(l) : nullptr;
        if (custom && custom->getEventName() == eventName) removeEventListener(l);
    }
}

// Visits the node's own listeners, then descends into its children. Each visited node copies the
// list again, which lets fn remove listeners but makes a large subtree costly.
void EventDispatcher::forEachInSubtree(Node* node, bool recursive, const std::function<void(EventListener*)>& fn) {
    if (!node) return;
    for (EventListener* l : getListeners()) {
        if (l->getAssociatedNode() == node) fn(l);
    }
    if (!recursive) return;
    for (Node* child : node->getChildren())
        forEachInSubtree(child, true, fn);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (recursive) {
        forEachInSubtree(node, true, [this](EventListener* l) { removeEventListener(l); });
        return;
    }
    // Called for every node that is cleaned up or destroyed: mark in place, sweep once, allocate nothing.
    bool removed = false;
    // Pending listeners are searched too, so one added and removed within the same dispatch never
    // becomes active.
    for (auto* list : {&m_listeners, &m_pending}) {
        for (EventListener* l : *list) {
            if (l->m_registered && l->m_node == node) {
                l->m_registered = false;
                l->m_node = nullptr;
                removed = true;
            }
        }
    }
    if (removed && m_dispatchDepth == 0) sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : getListeners())
        removeEventListener(l);
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    if (recursive) {
        forEachInSubtree(node, true, [paused](EventListener* l) { l->m_paused = paused; });
        return;
    }
    // Runs for every node entering or leaving the scene: no copy of the list.
    for (auto* list : {&m_listeners, &m_pending}) {
        for (EventListener* l : *list) {
            if (l->m_registered && l->m_node == node) l->m_paused = paused;
        }
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

// Returns a copy of both lists without the listeners that are removed but not yet swept. The
// pointers in it are not retained.
std::vector<EventListener*> EventDispatcher::getListeners() const {
    std::vector<EventListener*> all;
    for (EventListener* l : m_listeners) {
        if (l->isRegistered()) all.push_back(l);
    }
    for (EventListener* l : m_pending) {
        if (l->isRegistered()) all.push_back(l);
    }
    return all;
}

// Compares addresses only and never reads through the pointer. Listeners still waiting in
// m_pending count as present.
bool EventDispatcher::hasListener(const EventListener* listener) const {
    const auto all = getListeners();
    return std::find(all.begin(), all.end(), listener) != all.end();
}

// Gives the calling order: negative priorities ascending, then node listeners from the topmost
// down, then positive priorities ascending. With priorities 5, -2 and 1 plus one node listener,
// the order is -2, node, 1, 5.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type, bool drawnOnly) {
    std::vector<EventListener*> before, graph, after;
    for (EventListener* l : m_listeners) {
        if (l->getType() != type || !canHear(l)) continue;
        if (l->getAssociatedNode()) {
            graph.push_back(l);
        } else {
            (l->getFixedPriority() < 0 ? before : after).push_back(l);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
        return a->m_order < b->m_order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // What draws last sits on top and is asked first.
        // A new touch only reaches what is drawn, so a hidden button cannot be hit.
        std::unordered_map<const Node*, size_t> drawIndex;
        size_t next = 0;
        // Numbers nodes as they are drawn. A background with index 0 and a button with index 5 are
        // asked in the order button, background.
        const auto index = [&](Node* n) { drawIndex[n] = next++; };
        for (Node* root : scenesOnScreen()) {
            if (drawnOnly) {
                forEachDrawnInDrawOrder(root, index);
            } else {
                forEachInDrawOrder(root, index);
            }
        }
        // Drops listeners whose node was not visited. This has to precede the sort, where
        // drawIndex[] would insert a missing node with index 0 and rank it as the bottom one.
        std::erase_if(graph, [&](const EventListener* l) { return !drawIndex.count(l->getAssociatedNode()); });
        std::sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            const size_t ia = drawIndex[a->getAssociatedNode()];
            const size_t ib = drawIndex[b->getAssociatedNode()];
            // Listeners on the same node share an index and fall back to the order in which they
            // were added.
            if (ia != ib) return ia > ib;
            return a->m_order < b->m_order;
        });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// Every custom listener is in the snapshot and names are compared in the loop. The inner block
// makes the snapshot give up its references before sweep runs.
void EventDispatcher::dispatchEvent(EventCustom* event) {
    if (!event || !m_enabled) return;
    ++m_dispatchDepth;
    {
        Snapshot snapshot(orderedListeners(EventListener::Type::Custom));
        for (EventListener* l : snapshot.get()) {
            auto* custom = static_cast<EventListenerCustom*>(l);
            if (!canHear(l) || custom->getEventName() != event->getEventName()) continue;
            custom->invoke(event);
            if (event->isStopped()) break;
        }
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) sweep();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack, so a listener must not keep the pointer after its callback
    // returns.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// A touch starts by asking listeners in order; those whose onTouchBegan returns true claim its id.
// Moved, ended and cancelled phases then go only to listeners holding that claim.
void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch) {
    if (!touch || !m_enabled) return;
    ++m_dispatchDepth;
    {
        // Holds the touch for the whole loop, even if a callback drops the last other reference to
        // it.
        RefPtr<Touch> keep(touch);
        EventTouch event(phase);
        // Only a new touch looks at visibility: an owner hidden mid-touch still hears how its touch ends.
        Snapshot snapshot(orderedListeners(EventListener::Type::TouchOneByOne, phase == TouchPhase::Began));
        const int id = touch->getId();
        for (EventListener* l : snapshot.get()) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
            if (!canHear(l)) continue;
            bool claimedNow = false;
            if (phase == TouchPhase::Began) {
                if (!listener->onTouchBegan || !listener->onTouchBegan(touch, &event)) {
                    // An event can be stopped without being claimed; then nobody further down is
                    // asked and this listener gets no later phases.
                    if (event.isStopped()) break;
                    continue;
                }
                // A listener that removed itself in onTouchBegan gets no claim, as no later phase
                // would reach it to clear one. It can still swallow the touch.
                if (listener->isRegistered()) listener->setClaimed(id, true);
                claimedNow = true;
            } else {
                if (!listener->hasClaimed(id)) continue;
                // The claim ends before the callback runs, so a later touch with the same id
                // starts afresh.
                if (phase != TouchPhase::Moved) listener->setClaimed(id, false);
                const auto& callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                                       : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                                    : listener->onTouchCancelled;
                if (callback) callback(touch, &event);
                claimedNow = true;
            }
            // Swallowing only matters for a listener that took the touch. If two overlapping
            // listeners would both accept it and the upper one swallows, the lower one is never
            // asked.
            if ((claimedNow && listener->isSwallowTouches()) || event.isStopped()) break;
        }
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) sweep();
}

// Scrolling goes to the touch listeners on drawn nodes and to those without a node. The first
// onScroll that returns true consumes it; touch claims play no part.
void EventDispatcher::dispatchScroll(const Vec2& location, float notches) {
    if (!m_enabled) return;
    ++m_dispatchDepth;
    {
        Snapshot snapshot(orderedListeners(EventListener::Type::TouchOneByOne, true));
        for (EventListener* l : snapshot.get()) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
            if (!canHear(l) || !listener->onScroll) continue;
            if (listener->onScroll(location, notches)) break;
        }
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) sweep();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!m_enabled) return;
    ++m_dispatchDepth;
    {
        EventKeyboard event(code, pressed);
        Snapshot snapshot(orderedListeners(EventListener::Type::Keyboard));
        for (EventListener* l : snapshot.get()) {
            auto* listener = static_cast<EventListenerKeyboard*>(l);
            if (!canHear(l)) continue;
            const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
            if (callback) callback(code, &event);
            // A key reaches every listener in order until one stops the event; having a callback
            // for it does not consume it.
            if (event.isStopped()) break;
        }
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) sweep();
}

// Must run only at depth zero. Pending listeners are merged first, so those removed while still
// waiting are dropped in the same pass.
void EventDispatcher::sweep() {
    m_listeners.insert(m_listeners.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    std::vector<EventListener*> removed;
    std::erase_if(m_listeners, [&](EventListener* l) {
        if (l->isRegistered()) return false;
        removed.push_back(l);
        return true;
    });
    // Releasing waits until the list is settled, because destroying a listener also destroys what
    // its callbacks captured, and that may call back into the dispatcher.
    for (EventListener* l : removed)
        l->release();
}

} // namespace engine
