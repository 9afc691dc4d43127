#include "NodeTransform.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
float radians(float degrees) {
    return degrees * static_cast<float>(std::numbers::pi) / 180.0f;
}

// Exact values at the quarter turns keep bounding boxes free of 1e-8 crumbs.
void sinCos(float degrees, float& s, float& c) {
    const float turns = std::fmod(degrees, 360.0f);
    if (turns == 0.0f) {
        s = 0.0f;
        c = 1.0f;
        return;
    }
    if (std::fabs(turns) == 180.0f) {
        s = 0.0f;
        c = -1.0f;
        return;
    }
    if (turns == 90.0f || turns == -270.0f) {
        s = 1.0f;
        c = 0.0f;
        return;
    }
    if (turns == -90.0f || turns == 270.0f) {
        s = -1.0f;
        c = 0.0f;
        return;
    }
    s = std::sin(radians(degrees));
    c = std::cos(radians(degrees));
}
} // namespace

AffineTransform composeNodeToParent(const TransformParts& parts) {
    float s = 0.0f, c = 1.0f;
    sinCos(parts.rotationDegrees, s, c);
    float sy = 0.0f, cy = 1.0f;
    sinCos(parts.rotationYDegrees, sy, cy);
    const float scaleX = parts.scaleX * cy;
    const float scaleY = parts.scaleY;
    AffineTransform t;
    // Clockwise rotation in a y-up space.
    t.a = c * scaleX;
    t.b = -s * scaleX;
    t.c = s * scaleY;
    t.d = c * scaleY;
    const Vec2 anchor = parts.anchorInPoints;
    t.tx = parts.position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = parts.position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

} // namespace engine
