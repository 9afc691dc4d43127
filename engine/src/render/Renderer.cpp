/*
 * Turns a node's rectangle into four frame-space vertices and two triangles, and passes them to
 * the backend's drawTriangles.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::drawQuad(const AffineTransform& nodeToFrame, const Size& size, const Color4B& color,
                        const Texture* texture, BlendMode blend, const Rect& uv) {
    // Node space is y-up, so the node's top-left corner is (0, height).
    const float u0 = uv.getMinX(), v0 = uv.getMinY(), u1 = uv.getMaxX(), v1 = uv.getMaxY();
    const Vertex vertices[4] = {
        {nodeToFrame.apply({0.0f, size.height}), color, {u0, v0}},
        {nodeToFrame.apply({size.width, size.height}), color, {u1, v0}},
        {nodeToFrame.apply({size.width, 0.0f}), color, {u1, v1}},
        {nodeToFrame.apply({0.0f, 0.0f}), color, {u0, v1}},
    };
    // The two triangles share the diagonal from corner 0, top left, to corner 2, bottom right.
    static constexpr uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, vertices, 4, indices, 6, blend);
}

} // namespace engine
