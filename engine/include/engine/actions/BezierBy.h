#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/StackedPath.h"
#include "engine/base/Types.h"

namespace engine {

/// The two control points and the end point of a cubic Bezier curve that starts at the node's position.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

/// Moves the node along a cubic Bezier curve whose points are relative to the start position.
class BezierBy : public ActionInterval {
public:
    /// Returns a new autoreleased move along `config` (relative points) over `duration` seconds.
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy() = default;
    bool initWithDuration(float duration, const BezierConfig& config);

    BezierConfig m_config;
    StackedPath m_path;
};

} // namespace engine
