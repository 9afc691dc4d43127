#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Runs an action with the elastic ease-out curve (see easing::elasticOut).
class EaseElasticOut : public ActionEase {
public:
    /// Returns a new autoreleased eased `action` with swing `period` (0.3 by default), or null when it is null.
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);

    EaseElasticOut* clone() const override;
    /// Returns the swing period.
    float getPeriod() const { return m_period; }

protected:
    EaseElasticOut() = default;
    float ease(float t) const override;

private:
    float m_period = 0.3f;
};

} // namespace engine
