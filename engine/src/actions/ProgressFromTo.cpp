/*
 * Drives the percentage of a progress node in a straight line between two fixed values, whatever
 * it showed before; reversing swaps the two.
 */
#include "engine/actions/ProgressFromTo.h"

#include "ActionCreate.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/scene/Node.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    return finishCreate(action, action->initWithDuration(duration, fromPercentage, toPercentage));
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    ActionInterval::initWithDuration(duration);
    m_from = fromPercentage;
    m_to = toPercentage;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), m_from, m_to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), m_to, m_from);
}

void ProgressFromTo::update(float t) {
    // The cast gives null for a missing target or a node that is no ProgressTarget, and nothing
    // happens then. From 20 to 80, t = 0.5 sets 50.
    if (auto* progress = dynamic_cast<ProgressTarget*>(getTarget()))
        progress->setPercentage(m_from + (m_to - m_from) * t);
}

} // namespace engine
