/*
 * Follows a Bezier curve given in absolute points by turning them into offsets for BezierBy at
 * each start.
 */
#include "engine/actions/BezierTo.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->m_absolute = config;
    return finishCreate(action, action->initWithDuration(duration, config));
}

BezierTo* BezierTo::clone() const {
    return create(getDuration(), m_absolute);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    // Derived from m_absolute, which stays unchanged, so a later start from another position
    // recomputes the offsets.
    m_config.controlPoint1 = m_absolute.controlPoint1 - start;
    m_config.controlPoint2 = m_absolute.controlPoint2 - start;
    m_config.endPosition = m_absolute.endPosition - start;
}

} // namespace engine
