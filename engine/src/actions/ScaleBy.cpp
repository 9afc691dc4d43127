/*
 * Multiplies a node's scale by a factor on each axis, reusing ScaleTo's fields and update and
 * replacing only the change worked out at the start.
 */
#include "engine/actions/ScaleBy.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    return finishCreate(action, action->initWithDuration(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), m_endX, m_endY);
}

ScaleBy* ScaleBy::reverse() const {
    // Factor 4 reverses to 0.25; a factor of 0 has no inverse, so 0 is used.
    const float rx = m_endX != 0.0f ? 1.0f / m_endX : 0.0f;
    const float ry = m_endY != 0.0f ? 1.0f / m_endY : 0.0f;
    return create(getDuration(), rx, ry);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here the end values are factors: the change is start·factor − start.
    m_deltaX = m_startX * m_endX - m_startX;
    // From 3 by factor 2 the change is 3, ending at 6.
    m_deltaY = m_startY * m_endY - m_startY;
}

} // namespace engine
