/*
 * Picks the rotation property by axis, so the rotation actions need only one code path for both
 * turns.
 */
#include "Rotation.h"

#include "engine/scene/Node.h"

namespace engine {

float readRotation(const Node& node, bool verticalAxis) {
    return verticalAxis ? node.getRotationY() : node.getRotation();
}

void writeRotation(Node& node, bool verticalAxis, float degrees) {
    if (verticalAxis) {
        node.setRotationY(degrees);
    } else {
        node.setRotation(degrees);
    }
}

} // namespace engine
