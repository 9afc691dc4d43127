/*
 * Turns frame times into progress from 0 to 1: step() adds up dt and passes the share of the
 * duration to update().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(std::max(0.0f, duration));
    m_elapsed = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    const double duration = getDuration();
    // True at once for a zero duration, so the division below is not reached.
    const bool complete = m_elapsed + TIME_EPSILON >= duration;
    const double t = complete ? 1.0 : m_elapsed / duration;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    return m_elapsed + TIME_EPSILON >= getDuration();
}

} // namespace engine
