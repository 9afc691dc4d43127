#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

/// A node that draws filled shapes made of triangles: circles, dots, thick segments with round ends, polygons.
class DrawNode : public Node {
public:
    /// Returns a new autoreleased, empty draw node.
    static DrawNode* create();

    /// Adds a filled circle; `angle` turns the first of the `segments` corners (degrees).
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
    /// Adds a filled circle (the segment count and scale arguments are kept for callers that pass them).
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX, float scaleY,
                         const Color4F& color);
    /// Adds a filled dot.
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    /// Adds a segment of half-width `radius` with rounded ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// Adds a filled axis-aligned rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// Adds a filled convex polygon.
    void drawSolidPoly(const Vec2* points, unsigned count, const Color4F& color);
    /// Removes every shape.
    void clear();
    /// Returns the number of triangles held.
    size_t getTriangleCount() const { return m_indices.size() / 3; }

    /// Draws the shapes, tinted by the node's colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) override;

protected:
    DrawNode() = default;

private:
    void addFan(const Vec2& center, const std::vector<Vec2>& rim, const Color4F& color);

    std::vector<Vec2> m_points;
    std::vector<Color4B> m_colors;
    std::vector<uint16_t> m_indices;
    std::vector<Vertex> m_scratch;
};

} // namespace engine
