/*
 * Jumps to an absolute position by working out the offset for JumpBy at each start.
 */
#include "engine/actions/JumpTo.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->m_end = position;
    return finishCreate(action, action->initWithDuration(duration, Vec2::ZERO, height, jumps));
}

JumpTo* JumpTo::clone() const {
    return create(getDuration(), m_end, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the zero offset from create(): a start at x = 30 and an end at 100 give 70.
    m_delta = m_end - target->getPosition();
}

} // namespace engine
