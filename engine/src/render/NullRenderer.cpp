/*
 * Implements the renderer calls without drawing: it counts frames, draw calls and triangles and,
 * while recording is on, notes the bounds and state of each batch. beginFrame resets the per-frame
 * figures, so those of a finished frame stay readable until the next one begins. The clip and
 * target depths are changed by the push and pop calls alone.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace engine {

void NullRenderer::beginFrame(const Size&, const Color4B&) {
    ++m_frames;
    m_drawCalls = 0;
    m_triangles = 0;
    m_records.clear();
}

void NullRenderer::endFrame() {}

void NullRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount, const uint16_t*,
                                 size_t indexCount, BlendMode blend) {
    ++m_drawCalls;
    m_triangles += indexCount / 3;
    // The call is already counted at this point. An empty batch gets no record, as the bounds
    // start from its first vertex.
    if (!m_recording || vertexCount == 0) return;
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (size_t i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].position.x);
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y);
        maxY = std::max(maxY, vertices[i].position.y);
    }
    m_records.push_back({texture, vertexCount, indexCount, Rect(minX, minY, maxX - minX, maxY - minY),
                         vertices[0].color, blend, m_clipDepth, m_targetDepth});
}

void NullRenderer::pushClipRect(const Rect&) {
    ++m_clipDepth;
}

void NullRenderer::popClipRect() {
    // A pop without a matching push is ignored, so the depth stays at 0 or above.
    if (m_clipDepth > 0) --m_clipDepth;
}

void NullRenderer::pushRenderTarget(Texture*) {
    ++m_targetDepth;
}

void NullRenderer::popRenderTarget() {
    if (m_targetDepth > 0) --m_targetDepth;
}

} // namespace engine
