#pragma once

#include "engine/base/Types.h"

namespace engine {

/// The pieces a node's transform is made of.
struct TransformParts {
    Vec2 position;
    Vec2 anchorInPoints;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotationDegrees = 0.0f;  // clockwise in the screen plane
    float rotationYDegrees = 0.0f; // about the vertical axis, seen head-on
};

/// Returns the node-to-parent transform: translate(position) · rotate · scale · translate(-anchor).
AffineTransform composeNodeToParent(const TransformParts& parts);

} // namespace engine
