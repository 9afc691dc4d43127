/*
 * Fades a node in a straight line from the opacity it has at each start to a fixed one.
 */
#include "engine/actions/FadeTo.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    return finishCreate(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    m_to = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), m_to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const float value = m_from + (static_cast<float>(m_to) - m_from) * t;
    // Clamped before the narrowing cast, which could not hold values outside 0 to 255, and
    // rounded: 0 to 255 at t = 0.5 gives 127.5, stored as 128.
    target->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))));
}

} // namespace engine
