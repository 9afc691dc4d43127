/*
 * Moves a node in a straight line by a fixed offset from where it started.
 */
#include "engine/actions/MoveBy.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    return finishCreate(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), m_delta);
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_path.start(*target);
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Taken from the whole offset rather than added up step by step, so rounding does not pile up:
    // (40,0) at t = 0.25 gives (10,0).
    m_path.place(*target, m_delta * t);
}

} // namespace engine
