#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Changes the percentage of a progress node (a ProgressTarget) from one value to another over a duration.
class ProgressFromTo : public ActionInterval {
public:
    /// Returns a new autoreleased change from `fromPercentage` to `toPercentage` over `duration` seconds.
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

protected:
    ProgressFromTo() = default;
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

private:
    float m_from = 0.0f;
    float m_to = 100.0f;
};

} // namespace engine
