#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Turns the node by an angle over a duration, in the screen plane or about the vertical axis.
class RotateBy : public ActionInterval {
public:
    /// Returns a new autoreleased clockwise turn by `degrees` in the screen plane.
    static RotateBy* create(float duration, float degrees);
    /// Returns a new autoreleased turn by `degrees` about the vertical axis (see `Node::setRotationY`).
    static RotateBy* createAboutVerticalAxis(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    bool initWithDuration(float duration, float degrees, bool verticalAxis);

private:
    float m_delta = 0.0f;
    float m_start = 0.0f;
    bool m_verticalAxis = false;
};

} // namespace engine
