/*
 * Makes an inner action swing around its end value before settling, using easing::elasticOut()
 * with the stored period; clone() copies the inner action too.
 */
#include "engine/actions/EaseElasticOut.h"

#include "ActionCreate.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticOut();
    ease->m_period = period;
    return finishCreate(ease, ease->initWithAction(action));
}

EaseElasticOut* EaseElasticOut::clone() const {
    return create(getInnerAction()->clone(), m_period);
}

float EaseElasticOut::ease(float t) const {
    return easing::elasticOut(t, m_period);
}

} // namespace engine
