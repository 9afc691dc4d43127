/*
 * Turns a node by a relative angle, in the screen plane or about the vertical axis. The angle is
 * read once at the start, and each update writes start plus a share of the change, so rounding
 * does not add up over frames.
 */
#include "engine/actions/RotateBy.h"

#include "ActionCreate.h"
#include "Rotation.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    return finishCreate(action, action->initWithDuration(duration, degrees, false));
}

RotateBy* RotateBy::createAboutVerticalAxis(float duration, float degrees) {
    auto* action = new RotateBy();
    return finishCreate(action, action->initWithDuration(duration, degrees, true));
}

bool RotateBy::initWithDuration(float duration, float degrees, bool verticalAxis) {
    ActionInterval::initWithDuration(duration);
    m_delta = degrees;
    m_verticalAxis = verticalAxis;
    return true;
}

RotateBy* RotateBy::clone() const {
    return m_verticalAxis ? createAboutVerticalAxis(getDuration(), m_delta) : create(getDuration(), m_delta);
}

// Negating the change undoes the turn when run after the original.
RotateBy* RotateBy::reverse() const {
    return m_verticalAxis ? createAboutVerticalAxis(getDuration(), -m_delta) : create(getDuration(), -m_delta);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = readRotation(*target, m_verticalAxis);
}

void RotateBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // From 30 by 90, t = 0.5 writes 30 + 45 = 75.
    writeRotation(*target, m_verticalAxis, m_start + m_delta * t);
}

} // namespace engine
