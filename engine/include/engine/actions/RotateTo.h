#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Turns the node to an angle over a duration, the short way round.
class RotateTo : public ActionInterval {
public:
    /// Returns a new autoreleased turn to `degrees` (clockwise) in the screen plane.
    static RotateTo* create(float duration, float degrees);
    /// Returns a new autoreleased turn to `degrees` about the vertical axis.
    static RotateTo* createAboutVerticalAxis(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    bool initWithDuration(float duration, float degrees, bool verticalAxis);

private:
    float m_to = 0.0f;
    float m_start = 0.0f;
    float m_delta = 0.0f;
    bool m_verticalAxis = false;
};

} // namespace engine
