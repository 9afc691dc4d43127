/*
 * Turns a node to a given angle along the shorter way round, in the screen plane or about the
 * vertical axis. The change is worked out from the node's angle when the action starts, so a copy
 * made by clone can start from a different angle.
 */
#include "engine/actions/RotateTo.h"

#include "ActionCreate.h"
#include "Rotation.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    return finishCreate(action, action->initWithDuration(duration, degrees, false));
}

RotateTo* RotateTo::createAboutVerticalAxis(float duration, float degrees) {
    auto* action = new RotateTo();
    return finishCreate(action, action->initWithDuration(duration, degrees, true));
}

bool RotateTo::initWithDuration(float duration, float degrees, bool verticalAxis) {
    ActionInterval::initWithDuration(duration);
    m_to = degrees;
    m_verticalAxis = verticalAxis;
    return true;
}

RotateTo* RotateTo::clone() const {
    return m_verticalAxis ? createAboutVerticalAxis(getDuration(), m_to) : create(getDuration(), m_to);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const float current = readRotation(*target, m_verticalAxis);
    // Normalise so the turn takes the short way: the change ends up within (-180, 180].
    m_start = std::fmod(current, 360.0f);
    // From 350 to 10 the difference is -340, and adding 360 makes it +20; the node ends at 370,
    // which looks the same as 10.
    m_delta = std::fmod(m_to - m_start, 360.0f);
    if (m_delta > 180.0f) m_delta -= 360.0f;
    if (m_delta <= -180.0f) m_delta += 360.0f;
}

void RotateTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    writeRotation(*target, m_verticalAxis, m_start + m_delta * t);
}

} // namespace engine
