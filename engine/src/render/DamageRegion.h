#pragma once

#include "engine/base/Types.h"

#include <vector>

namespace engine {

/// The part of a frame that must be drawn again: a few whole-pixel rectangles inside the frame.
///
/// Rectangles that overlap, or lie so close that one covering both costs little more, are merged; past
/// `kMaxRects` the two whose union grows least are merged, so the region never shrinks below what was added.
class DamageRegion {
public:
    static constexpr size_t kMaxRects = 8;

    /// Starts an empty region inside a frame of `bounds`.
    explicit DamageRegion(const Rect& bounds) : m_bounds(bounds) {}
    /// Adds `rect` grown by `margin` pixels on each side, snapped outwards to whole pixels and cut to the frame.
    void add(const Rect& rect, float margin);
    /// Returns the rectangles (pairwise they may overlap).
    const std::vector<Rect>& getRects() const { return m_rects; }
    /// Returns the summed area of the rectangles in pixels.
    float getArea() const;
    /// Returns true when nothing was added inside the frame.
    bool isEmpty() const { return m_rects.empty(); }

private:
    void mergeClosest();

    Rect m_bounds;
    std::vector<Rect> m_rects;
};

} // namespace engine
