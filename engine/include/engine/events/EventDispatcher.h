#pragma once

#include "engine/base/Types.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class Node;
class Touch;
enum class TouchPhase;

/// Hands touches, keys and custom events to registered listeners.
///
/// The dispatcher retains its listeners. Dispatch is safe while callbacks add or remove listeners or nodes:
/// a listener added during a dispatch first hears the next event; one removed during it hears nothing more.
/// Listeners tied to a node go away when the node is cleaned up or destroyed.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `listener` tied to `node`: asked in drawing order while the node is in the running scene.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers `listener` with a fixed priority (non-zero; lower first, negative before the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    /// Registers a fixed-priority (1) listener for custom events named `eventName` and returns it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    /// Unregisters `listener`.
    void removeEventListener(EventListener* listener);
    /// Unregisters every listener of type `type`.
    void removeEventListenersForType(EventListener::Type type);
    /// Unregisters every custom listener of events named `eventName`.
    void removeCustomEventListeners(const std::string& eventName);
    /// Unregisters the listeners tied to `node`, and to its subtree when `recursive`.
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    /// Unregisters every listener.
    void removeAllEventListeners();
    /// Pauses the listeners tied to `node` (and its subtree when `recursive`).
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    /// Resumes the listeners tied to `node` (and its subtree when `recursive`).
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    /// Turns all dispatching on or off.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// Returns true while dispatching is on.
    bool isEnabled() const { return m_enabled; }

    /// Hands a custom event to its listeners.
    void dispatchEvent(EventCustom* event);
    /// Makes and dispatches a custom event named `eventName`.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    /// Hands a touch phase to the one-by-one touch listeners.
    void dispatchTouch(TouchPhase phase, Touch* touch);
    /// Hands a key press or release to the keyboard listeners.
    void dispatchKey(KeyCode code, bool pressed);
    /// Offers a turn of the mouse wheel over `location` to the touch listeners in touch order, until one takes it.
    void dispatchScroll(const Vec2& location, float notches);

    /// Returns the listeners currently registered (in registration order).
    std::vector<EventListener*> getListeners() const;
    /// Returns true when `listener` is registered.
    bool hasListener(const EventListener* listener) const;

private:
    void add(EventListener* listener);
    std::vector<EventListener*> orderedListeners(EventListener::Type type, bool drawnOnly = false);
    void sweep();
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    void forEachInSubtree(Node* node, bool recursive, const std::function<void(EventListener*)>& fn);

    std::vector<EventListener*> m_listeners;
    std::vector<EventListener*> m_pending;
    int m_dispatchDepth = 0;
    unsigned long long m_nextOrder = 1;
    bool m_enabled = true;
};

} // namespace engine
