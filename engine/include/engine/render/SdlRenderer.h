#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class DamageRegion;

/// Draws through SDL_Renderer's geometry API: into a window (GPU or software) or into an offscreen surface.
///
/// Textures are uploaded on first use and again when their pixels change. A pushed render target starts cleared
/// to transparent. The frame can be read back into an image (offscreen at any time, windows when captured).
/// With unchanged frames skipped, a frame's drawing is recorded and only sent to SDL and presented when it differs
/// from the last presented one; the frame may sit in a viewport with bars around it. Such frames are kept in a
/// texture of their own, and when only some draws changed (moved, recoloured, new pixels, appeared or gone),
/// only a few rectangles around their old and new places are drawn again, each by the draws that reach it.
/// Frames with render targets, or whose changes cover most of the frame, are drawn whole. A mended frame has the
/// same pixels as one drawn whole.
class SdlRenderer : public Renderer {
public:
    /// Returns a software renderer drawing into an offscreen RGBA surface of the given size, or null on failure.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    /// Returns a renderer for the window (accelerated unless `software`), or null on failure.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool software = false);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Size& frameSize, const Color4B& clearColor) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount, BlendMode blend) override;
    void pushClipRect(const Rect& frameRect) override;
    void popClipRect() override;
    void pushRenderTarget(Texture* target) override;
    void popRenderTarget() override;

    /// Reads the pixels drawn so far into `out`; on windows call it between drawing and endFrame.
    bool readPixels(Image& out);
    /// Makes the next endFrame save the frame as a PNG file before presenting it.
    void captureNextFrame(const std::string& path);
    /// Returns true when the last requested capture was written.
    bool lastCaptureSucceeded() const { return m_captureOk; }
    /// Returns the output size in pixels.
    Size getOutputSize() const;
    /// Draws frames into `pixels` of the output (empty: all of it); the rest is cleared to black.
    void setViewport(const Rect& pixels);
    /// Returns the viewport in output pixels (the whole output when none was set).
    Rect getViewport() const;
    /// Records frames and draws and presents only those that differ from the last presented one.
    void setSkipUnchangedFrames(bool skip);
    /// Makes the next frame draw and present even when unchanged (the window was uncovered or resized).
    void invalidate() { m_invalid = true; }
    /// Returns how many frames were drawn and presented.
    uint64_t getPresentedFrames() const { return m_presented; }
    /// Returns how many unchanged frames were skipped.
    uint64_t getSkippedFrames() const { return m_skipped; }
    /// Makes each presented frame wait until its drawing is done before presenting, and note when (for timing).
    void setTimeDrawing(bool time) { m_timeDrawing = time; }
    /// Returns the performance counter at which the last presented frame's drawing was done (with timing on).
    uint64_t getLastDrawnTicks() const { return m_drawnTicks; }
    /// Returns how many presented frames were drawn only in the rectangles that changed.
    uint64_t getPartialFrames() const { return m_partial; }
    /// Returns how many presented frames were drawn over a kept picture of their unchanged lower layers.
    uint64_t getFramesOverKeptLayers() const { return m_overKept; }
    /// Returns the SDL renderer (for benchmarks that bypass the engine).
    SDL_Renderer* getSdlRenderer() const { return m_renderer; }
    /// Returns the SDL texture of an engine texture, uploading it when needed (null on failure).
    SDL_Texture* textureFor(const Texture* texture);

private:
    struct Slot;
    // One recorded drawing call; a draw's vertices and indices are ranges of the frame's buffers. A draw also
    // keeps the clip in force (`clipped`, `clip`), the pixels it can reach (`bounds`) and a hash of all that.
    struct Command {
        enum class Kind : uint8_t { Draw, PushClip, PopClip, PushTarget, PopTarget } kind = Kind::Draw;
        BlendMode blend = BlendMode::Normal;
        const Texture* texture = nullptr;
        uint64_t version = 0;
        Rect clip;
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool clipped = false;
        Rect bounds;
        uint64_t hash = 0;
        bool operator==(const Command&) const = default;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        Color4B clearColor;
        Rect viewport;
        bool hasTargets = false;
        bool sameAs(const Frame& other) const;
        void clear();
    };
    SdlRenderer() = default;
    static Command marker(Command::Kind kind, const Texture* target, const Rect& clip);
    static void releaseSlot(void* owner, void* handle);
    void applyClip();
    void applyViewport();
    void clearFrame(const Color4B& clearColor);
    void drawNow(const Texture* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                 size_t indexCount, BlendMode blend);
    void pushClipNow(const Rect& frameRect);
    void popClipNow();
    void pushTargetNow(Texture* target);
    void popTargetNow();
    bool texturesCurrent(const Frame& frame) const;
    bool findDamage(DamageRegion& damage, size_t keptDraws) const;
    bool growOverTextures(DamageRegion& damage, size_t keptDraws) const;
    size_t commonLeadingDraws() const;
    void keepLowerLayers(size_t draws);
    void copyLowerLayers(const Rect* only);
    bool sameDraw(const Command& now, const Command& before) const;
    bool ensureFrameTexture(SDL_Texture*& texture);
    void replay(const Frame& frame, const Rect* only = nullptr, size_t fromDraw = 0, size_t toDraw = SIZE_MAX);
    void fillClear(const Color4B& clear);
    void redrawRecorded();
    void finishFrame();

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    std::vector<Rect> m_clips;
    std::vector<Texture*> m_targets;
    std::vector<std::vector<Rect>> m_savedClips;
    // The clips in force while a frame is recorded (as the replay will have them).
    std::vector<Rect> m_recordClips;
    std::vector<std::vector<Rect>> m_recordSaved;
    std::set<Slot*> m_slots;
    std::string m_capturePath;
    bool m_captureOk = false;
    Rect m_viewport;
    bool m_skipUnchanged = false;
    bool m_invalid = true;
    Frame m_frame;
    Frame m_lastFrame;
    // The last presented frame's picture, and the target drawing returns to when a pushed target is popped.
    SDL_Texture* m_cache = nullptr;
    // The lowest `m_layerDraws` draws of the last frames composited over the clear colour, while valid.
    SDL_Texture* m_layers = nullptr;
    size_t m_layerDraws = 0;
    bool m_layersValid = false;
    size_t m_lastAlike = 0;
    SDL_Texture* m_base = nullptr;
    uint64_t m_presented = 0;
    uint64_t m_skipped = 0;
    uint64_t m_partial = 0;
    uint64_t m_overKept = 0;
    // SDL's software backend draws a textured rectangle as a scaled blit, which samples differently once a clip
    // cuts it; there a mended area must hold every textured draw that reaches it whole.
    bool m_softwareRaster = false;
    bool m_timeDrawing = false;
    uint64_t m_drawnTicks = 0;
    void (*m_glFinish)() = nullptr;
};

} // namespace engine
