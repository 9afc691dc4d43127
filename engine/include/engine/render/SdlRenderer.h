#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

/// Draws through SDL_Renderer's geometry API: into a window (GPU or software) or into an offscreen surface.
///
/// Textures are uploaded on first use and again when their pixels change. A pushed render target starts cleared
/// to transparent. The frame can be read back into an image (offscreen at any time, windows when captured).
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
    /// Returns the SDL renderer (for benchmarks that bypass the engine).
    SDL_Renderer* getSdlRenderer() const { return m_renderer; }
    /// Returns the SDL texture of an engine texture, uploading it when needed (null on failure).
    SDL_Texture* textureFor(const Texture* texture);

private:
    struct Slot;
    SdlRenderer() = default;
    static void releaseSlot(void* owner, void* handle);
    void applyClip();

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    std::vector<Rect> m_clips;
    std::vector<Texture*> m_targets;
    std::vector<std::vector<Rect>> m_savedClips;
    std::set<Slot*> m_slots;
    std::string m_capturePath;
    bool m_captureOk = false;
};

} // namespace engine
