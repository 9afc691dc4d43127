/*
 * Moves a node by an offset in a straight line while adding a number of equal parabolic hops to
 * its y.
 */
#include "engine/actions/JumpBy.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    return finishCreate(action, action->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    m_height = height;
    // At least one jump, so zero or negative counts still give a hop.
    m_jumps = std::max(1, jumps);
    return true;
}

JumpBy* JumpBy::clone() const {
    return create(getDuration(), m_delta, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const {
    // Only the offset is negated; the hops keep their height and direction.
    return create(getDuration(), -m_delta, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_path.start(*target);
}

void JumpBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Position within the current hop: with 2 jumps, t = 0.25 gives 0.5, where the lift below is 4
    // * 0.5 * 0.5 = 1 times the height.
    const float hop = t >= 1.0f ? 0.0f : std::fmod(t * m_jumps, 1.0f);
    const float lift = m_height * 4.0f * hop * (1.0f - hop);
    m_path.place(*target, Vec2(m_delta.x * t, m_delta.y * t + lift));
}

} // namespace engine
