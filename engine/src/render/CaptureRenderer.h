#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

/// Collects the triangles a subtree would draw (frame positions only) instead of drawing them: the shape of a
/// clipping stencil.
class CaptureRenderer : public Renderer {
public:
    void beginFrame(const Size&, const Color4B&) override {}
    void endFrame() override {}
    void drawTriangles(const Texture*, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount, BlendMode) override {
        if (indices) {
            for (size_t i = 0; i < indexCount; ++i)
                if (indices[i] < vertexCount) m_points.push_back(vertices[indices[i]].position);
        } else {
            for (size_t i = 0; i + 2 < vertexCount; i += 3)
                for (size_t k = 0; k < 3; ++k)
                    m_points.push_back(vertices[i + k].position);
        }
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    void pushRenderTarget(Texture*) override {}
    void popRenderTarget() override {}

    /// Returns the captured triangle corners, three per triangle.
    const std::vector<Vec2>& points() const { return m_points; }

private:
    std::vector<Vec2> m_points;
};

} // namespace engine
