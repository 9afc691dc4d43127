/*
 * Runs an inner action a fixed number of times as one timed action. Overall progress is turned
 * into a count of rounds, and update() finishes, stops and restarts the inner action at each
 * boundary.
 */
#include "engine/actions/Repeat.h"

#include "ActionCreate.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(Action* action, unsigned int times) {
    auto* repeat = new Repeat();
    return finishCreate(repeat, repeat->initWithAction(action, times));
}

Repeat::~Repeat() {
    // Null when initWithAction() refused the action and finishCreate() deletes the repeat.
    if (m_inner) m_inner->release();
}

bool Repeat::initWithAction(Action* action, unsigned int times) {
    if (!action || refuseEndlessPart(action, "Repeat")) return false;
    m_inner = action;
    m_inner->retain();
    m_times = std::max(1u, times);
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(m_times));
    return true;
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    Action* back = m_inner->reverse();
    return back ? create(back, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round update() has already stopped the inner action.
    if (m_completed < m_times) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const double rounds = t >= 1.0f ? m_times : static_cast<double>(t) * m_times;
    // Converts the tolerance from seconds to rounds.
    const double roundEpsilon = getDuration() > 0.0f ? TIME_EPSILON * m_times / getDuration() : 1.0;
    // A long step can finish several rounds: 4 rounds at t = 0.8 make 3.2, so three are completed
    // and the fourth is set to 0.2.
    while (m_completed < m_times && rounds + roundEpsilon >= m_completed + 1.0) {
        m_inner->update(1.0f);
        // The update may have led to this action being stopped; nothing may be restarted then.
        if (getTarget() != target) return;
        m_inner->stop();
        ++m_completed;
        if (m_completed < m_times) m_inner->startWithTarget(target);
    }
    if (m_completed < m_times) m_inner->update(static_cast<float>(std::clamp(rounds - m_completed, 0.0, 1.0)));
}

bool Repeat::isDone() const {
    return m_completed >= m_times || ActionInterval::isDone();
}

} // namespace engine
