#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time (or at once), run by the action manager through `Node::runAction`.
///
/// The manager calls `startWithTarget` once, then `step(dt)` every frame until `isDone()`, then `stop()`.
/// `update(t)` sets the state for progress t (0 at the start, 1 at the end); composite actions drive their parts
/// through it. Time is virtual: an action of duration d started before a frame ends after exactly d seconds of
/// frames, the remainder of a part flowing into the next part of a sequence. An action runs on one node at a time;
/// run a `clone()` on each further node.
class Action : public Ref {
public:
    /// Tag of an action that has none.
    static constexpr int INVALID_TAG = -1;

    /// Returns a new autoreleased copy that has not started.
    virtual Action* clone() const = 0;
    /// Returns a new autoreleased action that undoes this one, or null when it has no reverse.
    virtual Action* reverse() const { return nullptr; }

    /// Binds the action to `target` and resets its time.
    virtual void startWithTarget(Node* target);
    /// Unbinds the action from its target.
    virtual void stop();
    /// Advances the action by `dt` seconds.
    virtual void step(float dt) = 0;
    /// Applies the state for progress `t` (0 to 1; easing may overshoot).
    virtual void update(float t);
    /// Returns true once the action has run its course.
    virtual bool isDone() const = 0;

    /// Returns the length in seconds (0 for instant actions, the largest float for endless ones).
    float getDuration() const { return m_duration; }
    /// Returns the node the action runs on while it runs, else null.
    Node* getTarget() const { return m_target; }
    /// Returns the node the action was last started on.
    Node* getOriginalTarget() const { return m_originalTarget; }
    /// Sets the tag used by `Node::stopActionByTag`.
    void setTag(int tag) { m_tag = tag; }
    /// Returns the tag.
    int getTag() const { return m_tag; }

protected:
    Action() = default;
    /// Sets the length in seconds.
    void setDuration(float seconds) { m_duration = seconds; }

private:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    float m_duration = 0.0f;
    int m_tag = INVALID_TAG;
};

} // namespace engine
