#pragma once

#include "engine/base/Types.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Texture;

/// How drawn colours combine with what is already there.
enum class BlendMode {
    /// Source over destination by the source's alpha (premultiplied as the backend needs).
    Normal,
    /// Source added to destination (glows, particles).
    Additive,
};

/// One corner of a drawn triangle: a position in frame pixels, a colour and a texture coordinate in [0, 1].
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

/// The drawing interface the scene graph draws through.
///
/// All coordinates are frame pixels with the origin at the top-left and y pointing down; the director's
/// design-to-frame transform is folded into every node's transform, so nodes simply map their corners with the
/// transform they are given. A null texture draws plain colour.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame of `frameSize` pixels cleared to `clearColor`.
    virtual void beginFrame(const Size& frameSize, const Color4B& clearColor) = 0;
    /// Ends the frame (presents it when there is a window).
    virtual void endFrame() = 0;
    /// Draws indexed triangles; `indices` holds three entries per triangle.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount, BlendMode blend) = 0;
    /// Limits drawing to `frameRect` (pixels, top-left origin) intersected with the current clip.
    virtual void pushClipRect(const Rect& frameRect) = 0;
    /// Restores the clip in force before the matching push.
    virtual void popClipRect() = 0;
    /// Sends drawing into `target` until the matching pop (textures able to be targets only).
    virtual void pushRenderTarget(Texture* target) = 0;
    /// Restores the drawing target in force before the matching push.
    virtual void popRenderTarget() = 0;

    /// Draws the quad with corners (0,0)-(size) mapped by `nodeToFrame` in one colour, optionally textured with
    /// texture coordinates (u0,v0) at the top-left to (u1,v1) at the bottom-right.
    void drawQuad(const AffineTransform& nodeToFrame, const Size& size, const Color4B& color,
                  const Texture* texture = nullptr, BlendMode blend = BlendMode::Normal, const Rect& uv = {0, 0, 1, 1});
};

} // namespace engine
