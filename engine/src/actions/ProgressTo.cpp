/*
 * Drives a progress node from the percentage it shows at each start to a fixed one.
 */
#include "engine/actions/ProgressTo.h"

#include "ActionCreate.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/scene/Node.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    return finishCreate(action, action->initWithDuration(duration, percentage));
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    ActionInterval::initWithDuration(duration);
    m_to = percentage;
    return true;
}

ProgressTo* ProgressTo::clone() const {
    return create(getDuration(), m_to);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* progress = dynamic_cast<ProgressTarget*>(target);
    // The 0 for other kinds of node goes unused, as update() makes the same cast and skips them.
    m_from = progress ? progress->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    // With a start of 40 and a goal of 100, t = 0.5 sets 70.
    if (auto* progress = dynamic_cast<ProgressTarget*>(getTarget()))
        progress->setPercentage(m_from + (m_to - m_from) * t);
}

} // namespace engine
