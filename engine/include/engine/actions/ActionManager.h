#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs every action of every node, frame by frame.
///
/// It retains each running action and its target, so a node stays alive while its actions run; actions added
/// during a frame start in the next frame, removed ones never step again. A paused target keeps its actions
/// without advancing them.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`; a paused target keeps it waiting.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops and removes `action`.
    void removeAction(Action* action);
    /// Stops and removes the first action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    /// Stops and removes every action of `target` with `tag`.
    void removeAllActionsByTag(int tag, Node* target);
    /// Stops and removes every action of `target`.
    void removeAllActionsFromTarget(Node* target);
    /// Stops and removes every action.
    void removeAllActions();
    /// Returns the first action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// Returns the number of actions of `target`.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Returns the number of actions of all targets.
    size_t getNumberOfRunningActions() const;
    /// Holds the actions of `target` where they are.
    void pauseTarget(Node* target);
    /// Lets the actions of `target` run again.
    void resumeTarget(Node* target);
    /// Marks the start of a frame's callbacks: actions added from now on start counting at this frame's end time,
    /// so the next `update` leaves them be (a timer firing at time t starts an action that ends at t + duration).
    void markFrameStart() { m_frameStartSerial = m_nextSerial; }
    /// Advances every action by `dt` seconds.
    void update(float dt);
    /// Makes endless loops (RepeatForever) stop at the end of their round and wait (true), or go on (false).
    void setLoopsResting(bool resting) { m_loopsResting = resting; }
    /// Returns true while endless loops are asked to rest.
    bool areLoopsResting() const { return m_loopsResting; }
    /// Makes endless loops advance on one update in `updates` only (1: every update), each time by all the time
    /// since; as they all advance on the same updates, a screen moved only by them changes that much less often.
    void setLoopStride(int updates) { m_loopStride = updates > 1 ? updates : 1; }

private:
    struct TargetEntry;

    TargetEntry* find(const Node* target) const;
    void removeAt(TargetEntry& entry, size_t index);
    void sweep();

    std::unordered_map<const Node*, TargetEntry*> m_byTarget;
    std::vector<TargetEntry*> m_targets;
    bool m_updating = false;
    bool m_needsSweep = false;
    bool m_loopsResting = false;
    int m_loopStride = 1;
    uint64_t m_updates = 0;
    uint64_t m_nextSerial = 0;
    uint64_t m_frameStartSerial = UINT64_MAX; // no mark: everything runs
    std::vector<Action*> m_graveyard;         // removed while updating, released after
};

} // namespace engine
