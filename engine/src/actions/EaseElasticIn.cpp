/*
 * Gives an inner action a springy start by mapping progress through easing::elasticIn() with the
 * stored period; clone() copies the inner action as well as the period.
 */
#include "engine/actions/EaseElasticIn.h"

#include "ActionCreate.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticIn();
    ease->m_period = period;
    return finishCreate(ease, ease->initWithAction(action));
}

EaseElasticIn* EaseElasticIn::clone() const {
    return create(getInnerAction()->clone(), m_period);
}

float EaseElasticIn::ease(float t) const {
    return easing::elasticIn(t, m_period);
}

} // namespace engine
