#include "engine/actions/RepeatForever.h"

#include "ActionCreate.h"
#include "engine/actions/ActionInterval.h"

#include <limits>

namespace engine {

RepeatForever* RepeatForever::create(Action* action) {
    auto* repeat = new RepeatForever();
    return finishCreate(repeat, repeat->initWithAction(action));
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

bool RepeatForever::initWithAction(Action* action) {
    if (!action) return false;
    m_inner = action;
    m_inner->retain();
    setDuration(std::numeric_limits<float>::max());
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    Action* back = m_inner->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_innerElapsed = 0.0;
    m_resting = false;
    m_owed = 0.0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = getTarget();
    if (!target) return;
    if (m_held) {
        if (!m_resting) m_owed += dt; // a resting loop owes nothing: its next round starts afresh
        return;
    }
    dt = static_cast<float>(dt + m_owed);
    m_owed = 0.0;
    if (m_resting) {
        if (m_restWanted) return;
        // The next round starts afresh: the time spent waiting belongs to no round.
        m_resting = false;
        m_inner->stop();
        m_inner->startWithTarget(target);
        m_innerElapsed = 0.0;
    }
    m_inner->step(dt);
    m_innerElapsed += dt;
    const double duration = m_inner->getDuration();
    // Each finished round hands its overrun to the next so the rhythm never drifts; a round of zero length
    // runs once per frame.
    while (getTarget() == target && m_inner->isDone()) {
        if (m_restWanted) { // the round's end is the loop's resting look: hold it
            m_resting = true;
            return;
        }
        m_inner->stop();
        m_inner->startWithTarget(target);
        const double overrun = m_innerElapsed - duration;
        m_innerElapsed = overrun > 0.0 ? overrun : 0.0;
        if (duration <= 0.0 || m_innerElapsed <= ActionInterval::TIME_EPSILON) {
            m_innerElapsed = 0.0;
            break;
        }
        m_inner->step(static_cast<float>(m_innerElapsed));
    }
}

} // namespace engine
