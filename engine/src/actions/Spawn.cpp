/*
 * Runs actions side by side as one action that lasts as long as its longest part. All parts start
 * together, and update gives each its own progress from the shared clock. m_finished marks the
 * parts already stopped, so that neither update nor stop touches them again.
 */
#include "engine/actions/Spawn.h"

#include "ActionCreate.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    auto* spawn = new Spawn();
    return finishCreate(spawn, spawn->initWithActions(actions));
}

Spawn::~Spawn() {
    for (Action* action : m_actions)
        action->release();
}

bool Spawn::initWithActions(const std::vector<Action*>& actions) {
    float longest = 0.0f;
    for (Action* action : actions) {
        if (!action) continue;
        if (refuseEndlessPart(action, "Spawn")) return false;
        action->retain();
        m_actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    if (m_actions.empty()) return false;
    ActionInterval::initWithDuration(longest);
    return true;
}

Spawn* Spawn::clone() const {
    std::vector<Action*> copies;
    for (const Action* action : m_actions)
        copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<Action*> reversed;
    for (const Action* action : m_actions) {
        Action* back = action->reverse();
        // One part without a reverse makes the whole group irreversible.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (Action* action : m_actions)
        action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
    }
    // Marking all parts finished keeps a second stop from reaching them again.
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const double now = static_cast<double>(t) * getDuration();
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        Action* part = m_actions[i];
        const double span = part->getDuration();
        // With parts of length 1 and 4, t = 0.25 puts now at 1: the first gets update(1) and the
        // second 0.25. A part of zero length counts as done, so the division below is not reached
        // with a zero span.
        const bool done = t >= 1.0f || now + TIME_EPSILON >= span;
        part->update(done ? 1.0f : static_cast<float>(std::clamp(now / span, 0.0, 1.0)));
        // The part may have ended the whole group, and stop has then already dealt with the
        // others.
        if (getTarget() != target) return;
        if (done) {
            m_finished[i] = true;
            part->stop();
        }
    }
}

} // namespace engine
