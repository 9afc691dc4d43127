/*
 * Steps the actions of many nodes once per frame and holds a reference to each registered action
 * and its node. Entries sit both in a list, which update() walks, and in a map, which serves the
 * lookups by node. Removing an action only empties its slot; sweep() later closes the gaps, drops
 * entries left without actions and gives up the references. During update() the sweep waits until
 * the walk is over, because the walk relies on stable indexes and entry pointers.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/RepeatForever.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

// One per node that has actions. Both vectors keep the same length and order, so an index means
// the same action in each.
struct ActionManager::TargetEntry {
    Node* target = nullptr;
    std::vector<Action*> actions;  // null slots are removed actions awaiting the sweep
    std::vector<uint64_t> serials; // when each action was added, in the same order
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetEntry* entry = find(target);
    if (!entry) {
        entry = new TargetEntry();
        entry->target = target;
        entry->paused = paused;
        // Balanced by the release in sweep() once the entry has no actions left.
        target->retain();
        m_byTarget[target] = entry;
        m_targets.push_back(entry);
    } else if (paused) {
        // Pausing is per node: a paused addition also holds the node's earlier actions, while an
        // unpaused one does not resume them.
        entry->paused = true;
    }
    // An action already running on this node is neither restarted nor retained a second time.
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) return;
    action->retain();
    entry->actions.push_back(action);
    entry->serials.push_back(m_nextSerial++);
    action->startWithTarget(target);
}

// Stops the action and leaves a null slot instead of erasing it, so the indexes of the calling
// loops stay valid. A slot that is already null is skipped, so its action is not stopped or
// released twice.
void ActionManager::removeAt(TargetEntry& entry, size_t index) {
    Action* action = entry.actions[index];
    if (!action) return;
    // Emptied before stop(), so a removal made from inside stop() no longer finds the action.
    entry.actions[index] = nullptr;
    m_needsSweep = true;
    action->stop();
    if (m_updating) {
        // The action may be the one whose step() is still running, so its release is left to
        // sweep().
        m_graveyard.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The entry is found through the action's own record of its node; an action that is not
    // registered there is ignored.
    Node* target = action->getOriginalTarget();
    TargetEntry* entry = find(target);
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it == entry->actions.end()) return;
    removeAt(*entry, static_cast<size_t>(it - entry->actions.begin()));
    if (!m_updating) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            // Only the first match in order of adding goes; removeAllActionsByTag() takes them
            // all.
            removeAt(*entry, i);
            break;
        }
    }
    if (!m_updating) sweep();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    TargetEntry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) removeAt(*entry, i);
    }
    if (!m_updating) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        removeAt(*entry, i);
    if (!m_updating) sweep();
}

void ActionManager::removeAllActions() {
    const std::vector<TargetEntry*> entries = m_targets;
    for (TargetEntry* entry : entries) {
        for (size_t i = 0; i < entry->actions.size(); ++i)
            removeAt(*entry, i);
    }
    if (!m_updating) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetEntry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const TargetEntry* entry : m_targets)
        count += getNumberOfRunningActionsInTarget(entry->target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    m_updating = true;
    ++m_updates;
    // Whatever was added before this update (between frames, or by input) runs now; later additions wait.
    const uint64_t frameStart = m_frameStartSerial;
    m_frameStartSerial = UINT64_MAX;
    // Entries and actions added during this walk sit past the counts taken here and start next frame.
    const size_t targetCount = m_targets.size();
    for (size_t t = 0; t < targetCount; ++t) {
        // Indexing still works if a step adds a node and the list reallocates; the entry is a
        // separate heap object.
        TargetEntry* entry = m_targets[t];
        if (entry->paused) continue;
        const size_t actionCount = entry->actions.size();
        for (size_t i = 0; i < actionCount; ++i) {
            Action* action = entry->actions[i];
            if (!action || entry->serials[i] >= frameStart) continue;
            if (auto* loop = dynamic_cast<RepeatForever*>(action)) {
                loop->setResting(m_loopsResting);
                // With a stride of 3, loops are free when the update count is 3, 6 or 9 and held
                // in between. The stride must not be zero.
                loop->setHeld(m_updates % uint64_t(m_loopStride) != 0);
            }
            action->step(dt);
            // The step may have removed this action (or all of the target's), leaving its slot empty.
            if (entry->actions[i] == action && action->isDone()) removeAt(*entry, i);
            // A step may pause its own node, and the node's remaining actions then wait from this
            // very frame.
            if (entry->paused) break;
        }
    }
    m_updating = false;
    if (m_needsSweep) sweep();
}

void ActionManager::sweep() {
    m_needsSweep = false;
    std::vector<TargetEntry*> emptied;
    for (TargetEntry* entry : m_targets) {
        size_t kept = 0;
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            if (!entry->actions[i]) continue;
            // Survivors move down in order, serials with them: slots A, null, C become A, C.
            entry->actions[kept] = entry->actions[i];
            entry->serials[kept] = entry->serials[i];
            ++kept;
        }
        entry->actions.resize(kept);
        entry->serials.resize(kept);
        if (entry->actions.empty()) emptied.push_back(entry);
    }
    std::erase_if(m_targets, [](const TargetEntry* e) { return e->actions.empty(); });
    for (TargetEntry* entry : emptied)
        m_byTarget.erase(entry->target);
    // Releases come last: they may destroy nodes whose destructors call back into this manager.
    std::vector<Action*> graveyard;
    // Swapped out first, so a nested sweep() started by a destructor cannot release the same
    // actions again.
    graveyard.swap(m_graveyard);
    for (Action* action : graveyard)
        action->release();
    for (TargetEntry* entry : emptied) {
        // Read before the entry is deleted, since the node is released after it.
        Node* target = entry->target;
        delete entry;
        target->release();
    }
}

} // namespace engine
