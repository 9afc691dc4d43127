/*
 * Moves a node along a cubic Bezier curve whose points are offsets from where the node started.
 */
#include "engine/actions/BezierBy.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Weighs the four points by the Bernstein polynomials: 0, 0, 10, 10 at t = 0.5 gives 3.75 + 1.25 =
// 5.
float cubic(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    return finishCreate(action, action->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    m_config = config;
    return true;
}

BezierBy* BezierBy::clone() const {
    return create(getDuration(), m_config);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, relative to where the forward run ended.
    BezierConfig back;
    // The control points swap places and are measured from the old end: controls (2,5) and (8,5)
    // with end (10,0) become (-2,5) and (-8,5) with end (-10,0).
    back.controlPoint1 = m_config.controlPoint2 - m_config.endPosition;
    back.controlPoint2 = m_config.controlPoint1 - m_config.endPosition;
    back.endPosition = -m_config.endPosition;
    return create(getDuration(), back);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_path.start(*target);
}

void BezierBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const BezierConfig& c = m_config;
    // The first point is zero because the curve begins at the node's own start.
    const Vec2 offset(cubic(0.0f, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                      cubic(0.0f, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    m_path.place(*target, offset);
}

} // namespace engine
