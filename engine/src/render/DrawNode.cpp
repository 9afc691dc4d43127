/*
 * Shapes become triangle fans in node coordinates when they are added, and stay stored until
 * clear(). The shape methods reduce their outline to a closed rim and hand it to addFan, which
 * appends to the shared arrays; a point and its colour sit at the same position in theirs, and the
 * indices refer to both. draw() transforms and tints the points into a scratch buffer on each call
 * and sends the whole node as one untextured batch, with the shapes in the order they were added.
 */
#include "engine/render/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Half a segment per unit of radius, held between 16 and 96: radius 10 gives 16, radius 100 gives
// 50.
unsigned segmentsFor(float radius) {
    return static_cast<unsigned>(std::clamp(radius * 0.5f, 16.0f, 96.0f));
}

// Angles are in radians. Both ends are included, so `segments` + 1 points come back and a full
// turn repeats its first point, which closes the rim. `segments` is a divisor and must not be 0.
std::vector<Vec2> arc(const Vec2& center, float radius, float from, float sweep, unsigned segments) {
    std::vector<Vec2> points;
    for (unsigned i = 0; i <= segments; ++i) {
        const float a = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    return points;
}
} // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    node->autorelease();
    return node;
}

// Nothing joins the last rim point to the first, so callers must repeat the first one to close the
// shape. A shape that would take the node past 65535 points is dropped whole, because the indices
// are 16 bits wide.
void DrawNode::addFan(const Vec2& center, const std::vector<Vec2>& rim, const Color4F& color) {
    if (rim.size() < 2 || m_points.size() + rim.size() + 1 > 65535) return;
    const auto first = static_cast<uint16_t>(m_points.size());
    const Color4B c = color.toColor4B();
    m_points.push_back(center);
    m_colors.push_back(c);
    for (const Vec2& p : rim) {
        m_points.push_back(p);
        m_colors.push_back(c);
    }
    // With `first` = 10 and a rim of 4 points, the triangles are 10-11-12, 10-12-13 and 10-13-14.
    for (size_t i = 1; i < rim.size(); ++i) {
        m_indices.push_back(first);
        m_indices.push_back(static_cast<uint16_t>(first + i));
        m_indices.push_back(static_cast<uint16_t>(first + i + 1));
    }
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY, const Color4F& color) {
    if (radius <= 0) return;
    // The caller can only raise the smoothness: drawDot passes 0 and so gets the count that suits
    // the radius.
    const unsigned count = std::max(segments, segmentsFor(radius));
    // Built around zero so that the scale stretches the circle about its own centre and does not
    // move it.
    auto rim =
        arc(Vec2::ZERO, radius, angle * std::numbers::pi_v<float> / 180.0f, 2 * std::numbers::pi_v<float>, count);
    for (Vec2& p : rim)
        p = Vec2(center.x + p.x * scaleX, center.y + p.y * scaleY);
    addFan(center, rim, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, 0, 0, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    const Vec2 d = to - from;
    // A segment of length zero has no direction; with 0 the two half circles still close into a
    // full dot.
    const float direction = d.lengthSquared() > 0 ? std::atan2(d.y, d.x) : 0.0f;
    const float half = std::numbers::pi_v<float> / 2;
    const unsigned segments = segmentsFor(radius) / 2 + 1;
    // One convex outline: a half circle around `to`, then one around `from`.
    std::vector<Vec2> outline = arc(to, radius, direction - half, std::numbers::pi_v<float>, segments);
    const auto back = arc(from, radius, direction + half, std::numbers::pi_v<float>, segments);
    outline.insert(outline.end(), back.begin(), back.end());
    // Repeats the first point, as addFan needs; the edges between the two half circles form the
    // straight sides.
    outline.push_back(outline.front());
    addFan((from + to) * 0.5f, outline, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* points, unsigned count, const Color4F& color) {
    if (!points || count < 3) return;
    // The mean of the corners becomes the hub of the fan. It lies inside any convex polygon, which
    // the fan relies on to fill exactly the outline.
    Vec2 center;
    for (unsigned i = 0; i < count; ++i)
        center += points[i];
    std::vector<Vec2> rim(points, points + count);
    rim.push_back(points[0]);
    addFan(center / static_cast<float>(count), rim, color);
}

void DrawNode::clear() {
    m_points.clear();
    m_colors.clear();
    m_indices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) {
    if (m_indices.empty() || opacity == 0) return;
    const Color3B& tint = getDisplayedColor();
    m_scratch.resize(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Color4B& c = m_colors[i];
        m_scratch[i].position = nodeToFrame.apply(m_points[i]);
        // The products are computed as int before the division, so they do not overflow a byte:
        // 200 under a tint of 128 gives 100.
        m_scratch[i].color =
            Color4B(static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
                    static_cast<uint8_t>(c.b * tint.b / 255), static_cast<uint8_t>(c.a * opacity / 255));
        m_scratch[i].texCoord = Vec2::ZERO;
    }
    renderer.drawTriangles(nullptr, m_scratch.data(), m_scratch.size(), m_indices.data(), m_indices.size(),
                           BlendMode::Normal);
}

} // namespace engine
