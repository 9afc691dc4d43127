/*
 * Shows part of a sprite's picture according to a percentage, either as a bar or as a sector
 * turning around a midpoint. The sprite supplies texture, texture rectangle, colour, opacity and
 * blend mode, and this node draws the geometry itself. Both shapes are worked out in fractions of
 * the unit square, and vertexAt turns each fraction into a frame position and the matching texture
 * coordinate, so the picture is cut off rather than squeezed. draw() rules out a missing sprite or
 * texture before the helpers use them.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new ProgressTimer();
    timer->init();
    timer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

// `f` runs from 0 to 1 on both axes, and m_sprite must be set. For a rectangle 32 wide at x = 64
// in a texture 256 wide, f.x = 0.5 gives u = (64 + 16) / 256 = 0.3125.
Vertex ProgressTimer::vertexAt(const Vec2& f, const AffineTransform& nodeToFrame, const Color4B& color) const {
    const Size& size = getContentSize();
    const Texture* texture = m_sprite->getTexture();
    const Rect& rect = m_sprite->getTextureRect();
    const float tw = texture ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
    const float th = texture ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
    // Node fractions grow upwards; texture rows grow downwards.
    const Vec2 uv((rect.getMinX() + f.x * rect.size.width) / tw, (rect.getMinY() + (1 - f.y) * rect.size.height) / th);
    return {nodeToFrame.apply(Vec2(f.x * size.width, f.y * size.height)), color, uv};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) {
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0.0f || opacity == 0) return;
    const Color3B a = getDisplayedColor(), b = m_sprite->getColor();
    // The sprite's own colour and opacity are multiplied in here, because its draw method is not
    // used.
    const Color4B color(static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                        static_cast<uint8_t>(a.b * b.b / 255),
                        static_cast<uint8_t>(opacity * m_sprite->getOpacity() / 255));
    if (m_type == Type::BAR) {
        drawBar(renderer, nodeToFrame, color);
    } else {
        drawRadial(renderer, nodeToFrame, color);
    }
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& nodeToFrame, const Color4B& color) {
    const float alpha = m_percentage / 100.0f;
    const auto span = [alpha](float mid, float rate) {
        const float visible = 1.0f - rate * (1.0f - alpha); // rate 0 keeps the whole axis
        // The hidden part is split around the midpoint. At 40 percent and rate 1, a midpoint of 0
        // shows 0 to 0.4, 0.5 shows 0.3 to 0.7, and 1 shows 0.6 to 1.
        const float start = std::clamp(mid, 0.0f, 1.0f) * (1.0f - visible);
        return std::pair<float, float>(start, start + visible);
    };
    const auto [x0, x1] = span(m_midpoint.x, std::clamp(m_barChangeRate.x, 0.0f, 1.0f));
    const auto [y0, y1] = span(m_midpoint.y, std::clamp(m_barChangeRate.y, 0.0f, 1.0f));
    m_vertices = {vertexAt({x0, y0}, nodeToFrame, color), vertexAt({x1, y0}, nodeToFrame, color),
                  vertexAt({x1, y1}, nodeToFrame, color), vertexAt({x0, y1}, nodeToFrame, color)};
    static const uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(m_sprite->getTexture(), m_vertices.data(), 4, kQuad, 6, m_sprite->getBlendMode());
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& nodeToFrame, const Color4B& color) {
    // A fan from the midpoint along the unit square's edge, sampled finely enough to follow the corners.
    const Vec2 center(std::clamp(m_midpoint.x, 0.0f, 1.0f), std::clamp(m_midpoint.y, 0.0f, 1.0f));
    const float sweep = 2 * std::numbers::pi_v<float> * m_percentage / 100.0f;
    // About 90 steps for a full turn, so one for every 4 degrees; small percentages still get two.
    const int steps = std::max(2, static_cast<int>(std::ceil(m_percentage * 0.9f)));
    const auto edgePoint = [&](float angle) {
        // Angle 0 points up and grows clockwise; m_reverse mirrors it.
        const float dx = std::sin(angle) * (m_reverse ? -1.0f : 1.0f), dy = std::cos(angle);
        // Finds the nearest edge along the ray by taking the smallest distance to the sides it
        // faces. Directions almost parallel to a side skip it, which avoids dividing by nearly
        // zero. From (0.5, 0.5) at 45 degrees both distances are about 0.707, which lands on the
        // corner (1, 1).
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1 - center.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -center.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - center.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -center.y / dy);
        return Vec2(center.x + dx * t, center.y + dy * t);
    };
    m_vertices.clear();
    m_vertices.push_back(vertexAt(center, nodeToFrame, color));
    for (int i = 0; i <= steps; ++i)
        m_vertices.push_back(vertexAt(edgePoint(sweep * i / steps), nodeToFrame, color));
    std::vector<uint16_t> indices;
    for (int i = 1; i <= steps; ++i) {
        // Vertex 0 is the midpoint and the edge points fill 1 to `steps` + 1, so the last triangle
        // ends on the last vertex.
        indices.push_back(0);
        indices.push_back(static_cast<uint16_t>(i));
        indices.push_back(static_cast<uint16_t>(i + 1));
    }
    renderer.drawTriangles(m_sprite->getTexture(), m_vertices.data(), m_vertices.size(), indices.data(), indices.size(),
                           m_sprite->getBlendMode());
}

} // namespace engine
