/*
 * Gives an inner action a springy start and end through easing::elasticInOut(), where a period of
 * zero is replaced by 0.45; clone() also copies the inner action.
 */
#include "engine/actions/EaseElasticInOut.h"

#include "ActionCreate.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticInOut();
    ease->m_period = period;
    return finishCreate(ease, ease->initWithAction(action));
}

EaseElasticInOut* EaseElasticInOut::clone() const {
    return create(getInnerAction()->clone(), m_period);
}

float EaseElasticInOut::ease(float t) const {
    return easing::elasticInOut(t, m_period);
}

} // namespace engine
