#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Changes the percentage of a progress node (a ProgressTarget) from its current value to another.
class ProgressTo : public ActionInterval {
public:
    /// Returns a new autoreleased change to `percentage` over `duration` seconds.
    static ProgressTo* create(float duration, float percentage);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTo() = default;
    bool initWithDuration(float duration, float percentage);

private:
    float m_to = 100.0f;
    float m_from = 0.0f;
};

} // namespace engine
