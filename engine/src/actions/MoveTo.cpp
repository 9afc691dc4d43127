/*
 * Moves a node to an absolute position by working out the offset for MoveBy at each start, which
 * replaces the zero offset set in create().
 */
#include "engine/actions/MoveTo.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->m_end = position;
    return finishCreate(action, action->initWithDuration(duration, Vec2::ZERO));
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), m_end);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_end - target->getPosition();
}

} // namespace engine
