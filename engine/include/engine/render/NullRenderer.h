#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

/// A renderer that draws nothing but counts and records what it was asked to draw, for logic tests.
class NullRenderer : public Renderer {
public:
    /// One recorded draw call.
    struct DrawRecord {
        const Texture* texture;
        size_t vertexCount;
        size_t indexCount;
        Rect bounds;        // bounding box of the vertices, in frame pixels
        Color4B firstColor; // colour of the first vertex
        BlendMode blend;
        int clipDepth;   // clip rectangles in force
        int targetDepth; // render targets in force
    };

    void beginFrame(const Size& frameSize, const Color4B& clearColor) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount, BlendMode blend) override;
    void pushClipRect(const Rect& frameRect) override;
    void popClipRect() override;
    void pushRenderTarget(Texture* target) override;
    void popRenderTarget() override;

    /// Keeps a record of each draw call of the current frame (off by default to stay cheap).
    void setRecording(bool record) { m_recording = record; }
    /// Returns the draw calls recorded since the frame began.
    const std::vector<DrawRecord>& getRecords() const { return m_records; }
    /// Returns the number of draw calls since the frame began.
    size_t getDrawCallCount() const { return m_drawCalls; }
    /// Returns the number of triangles since the frame began.
    size_t getTriangleCount() const { return m_triangles; }
    /// Returns the number of frames begun.
    size_t getFrameCount() const { return m_frames; }
    /// Returns the current clip-rectangle depth.
    int getClipDepth() const { return m_clipDepth; }
    /// Returns the current render-target depth.
    int getTargetDepth() const { return m_targetDepth; }

private:
    std::vector<DrawRecord> m_records;
    size_t m_drawCalls = 0;
    size_t m_triangles = 0;
    size_t m_frames = 0;
    int m_clipDepth = 0;
    int m_targetDepth = 0;
    bool m_recording = false;
};

} // namespace engine
