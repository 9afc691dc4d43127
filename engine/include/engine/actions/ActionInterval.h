#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// An action that runs over a fixed duration; `update` receives the elapsed fraction.
class ActionInterval : public Action {
public:
    /// Completion tolerance in seconds: floating-point frame sums this close to the duration count as complete.
    static constexpr double TIME_EPSILON = 1e-5;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;

    /// Returns the seconds run so far.
    double getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;
    /// Sets the duration (negative values count as 0).
    bool initWithDuration(float duration);

private:
    double m_elapsed = 0.0;
};

} // namespace engine
