#pragma once

#include "engine/actions/BezierBy.h"

namespace engine {

/// Moves the node along a cubic Bezier curve given in the parent's space, from its position to the end point.
class BezierTo : public BezierBy {
public:
    /// Returns a new autoreleased move along `config` (absolute points) over `duration` seconds.
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;

private:
    BezierConfig m_absolute;
};

} // namespace engine
