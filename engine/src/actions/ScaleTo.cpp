/*
 * Moves a node's scale in a straight line from its value at the start to a fixed end value on each
 * axis.
 */
#include "engine/actions/ScaleTo.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    return finishCreate(action, action->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), m_endX, m_endY);
}

// The start is read here and not at creation, so earlier changes to the node count. From 1 to 3
// the change is 2, and update(0.25) sets 1.5.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) target->setScale(m_startX + m_deltaX * t, m_startY + m_deltaY * t);
}

} // namespace engine
