#include "render/DamageRegion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float area(const Rect& r) {
    return r.size.width * r.size.height;
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Covering both at once is worth it when the union wastes little beside the two (one more pass over every draw
// costs about as much as a strip of a few thousand pixels).
bool worthMerging(const Rect& a, const Rect& b) {
    return area(unite(a, b)) <= area(a) + area(b) + 4096.0f;
}
} // namespace

void DamageRegion::add(const Rect& rect, float margin) {
    if (!(rect.size.width >= 0 && rect.size.height >= 0)) return; // NaN coordinates draw nothing we can bound
    const float x0 = std::max(std::floor(rect.getMinX() - margin), m_bounds.getMinX());
    const float y0 = std::max(std::floor(rect.getMinY() - margin), m_bounds.getMinY());
    const float x1 = std::min(std::ceil(rect.getMaxX() + margin), m_bounds.getMaxX());
    const float y1 = std::min(std::ceil(rect.getMaxY() + margin), m_bounds.getMaxY());
    if (!(x1 > x0 && y1 > y0)) return;
    Rect fresh(x0, y0, x1 - x0, y1 - y0);
    // Merging may make the fresh rectangle reach others it did not touch before: go on until none is worth it.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < m_rects.size(); ++i) {
            if (!worthMerging(m_rects[i], fresh)) continue;
            fresh = unite(m_rects[i], fresh);
            m_rects.erase(m_rects.begin() + std::ptrdiff_t(i));
            merged = true;
            break;
        }
    }
    m_rects.push_back(fresh);
    if (m_rects.size() > kMaxRects) mergeClosest();
}

void DamageRegion::mergeClosest() {
    size_t best0 = 0, best1 = 1;
    float bestGrowth = 1e30f;
    for (size_t i = 0; i < m_rects.size(); ++i)
        for (size_t j = i + 1; j < m_rects.size(); ++j) {
            const float growth = area(unite(m_rects[i], m_rects[j])) - area(m_rects[i]) - area(m_rects[j]);
            if (growth < bestGrowth) bestGrowth = growth, best0 = i, best1 = j;
        }
    m_rects[best0] = unite(m_rects[best0], m_rects[best1]);
    m_rects.erase(m_rects.begin() + std::ptrdiff_t(best1));
}

float DamageRegion::getArea() const {
    float sum = 0;
    for (const Rect& r : m_rects)
        sum += area(r);
    return sum;
}

} // namespace engine
