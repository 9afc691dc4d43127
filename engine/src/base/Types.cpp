/*
 * Plain geometry and colour arithmetic on value types: each function leaves its object unchanged
 * and returns a new value.
 */
#include "engine/base/Types.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Covers both rectangles and the gap between them: (0,0,10,10) with (20,5,5,10) gives (0,0,25,15).
Rect Rect::unionWithRect(const Rect& r) const {
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Color4B Color4F::toColor4B() const {
    // Clamping first keeps the cast in range: 1.2 becomes 255, and 0.5 gives 127.5, which rounds
    // to 128.
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(r), channel(g), channel(b), channel(a)};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // A rotation can make any corner the outermost, so all four are mapped and the result is their
    // upright bounding box.
    const Vec2 corners[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                             apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane has no inverse, and dividing by zero is avoided by
    // returning identity.
    if (det == 0.0f) return IDENTITY;
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
