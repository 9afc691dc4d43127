#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Node;

/// Base of every listener registered with the event dispatcher.
///
/// A listener is either tied to a node (scene-graph priority: asked in drawing order, topmost first, only while
/// the node is in the running scene, removed with the node; a new touch skips nodes that are hidden themselves or
/// below a hidden parent, since they are not drawn, while a touch already claimed goes on to its end) or has a fixed
/// priority (lower values first; negative ones before the scene-graph listeners, positive ones after).
class EventListener : public Ref {
public:
    /// What a listener listens to.
    enum class Type { TouchOneByOne, Keyboard, Custom };

    /// Returns what the listener listens to.
    Type getType() const { return m_type; }
    /// Turns the listener on or off without removing it.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// Returns true unless turned off.
    bool isEnabled() const { return m_enabled; }
    /// Returns true when the listener has what it needs to be registered.
    virtual bool checkAvailable() const = 0;

    /// Returns the node the listener is tied to, or null for fixed-priority listeners.
    Node* getAssociatedNode() const { return m_node; }
    /// Returns the fixed priority (0 for node-tied listeners).
    int getFixedPriority() const { return m_fixedPriority; }
    /// Returns true while registered with the dispatcher.
    bool isRegistered() const { return m_registered; }
    /// Returns true while paused with its node.
    bool isPaused() const { return m_paused; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    bool m_paused = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    unsigned long long m_order = 0;
};

} // namespace engine
