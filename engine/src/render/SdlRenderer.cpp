#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

struct SdlRenderer::Slot {
    SdlRenderer* owner;
    const Texture* texture;
    SDL_Texture* sdl;
    uint64_t version;
};

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) return nullptr;
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    result->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!result->m_surface) return nullptr;
    result->m_renderer = SDL_CreateSoftwareRenderer(result->m_surface);
    if (!result->m_renderer) {
        log("offscreen renderer failed: %s", SDL_GetError());
        return nullptr;
    }
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool software) {
    if (!window) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    const Uint32 flags = (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | SDL_RENDERER_TARGETTEXTURE;
    result->m_renderer = SDL_CreateRenderer(window, -1, flags);
    if (!result->m_renderer && !software) result->m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!result->m_renderer) {
        log("window renderer failed: %s", SDL_GetError());
        return nullptr;
    }
    return result;
}

SdlRenderer::~SdlRenderer() {
    for (Slot* slot : m_slots) {
        slot->texture->clearBackendHandle(this);
        SDL_DestroyTexture(slot->sdl);
        delete slot;
    }
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void SdlRenderer::releaseSlot(void* owner, void* handle) {
    auto* self = static_cast<SdlRenderer*>(owner);
    auto* slot = static_cast<Slot*>(handle);
    self->m_slots.erase(slot);
    SDL_DestroyTexture(slot->sdl);
    delete slot;
}

SDL_Texture* SdlRenderer::textureFor(const Texture* texture) {
    auto* slot = static_cast<Slot*>(texture->getBackendHandle(this));
    if (slot && slot->version == texture->getVersion()) return slot->sdl;
    const int access = texture->isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, access, texture->getPixelsWide(),
                                         texture->getPixelsHigh());
    if (!sdl) return nullptr;
    if (!texture->isRenderTarget()) {
        const Image& image = texture->getImage();
        SDL_UpdateTexture(sdl, nullptr, image.getData(), image.getWidth() * 4);
    }
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    auto* fresh = new Slot{this, texture, sdl, texture->getVersion()};
    m_slots.insert(fresh);
    texture->setBackendHandle(this, fresh, &SdlRenderer::releaseSlot);
    return sdl;
}

void SdlRenderer::beginFrame(const Size&, const Color4B& clearColor) {
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::endFrame() {
    while (!m_targets.empty())
        popRenderTarget();
    if (!m_capturePath.empty()) {
        Image frame;
        m_captureOk = readPixels(frame) && frame.saveToFile(m_capturePath);
        if (!m_captureOk) log("screenshot %s could not be written", m_capturePath.c_str());
        m_capturePath.clear();
    }
    SDL_RenderPresent(m_renderer);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                                const uint16_t* indices, size_t indexCount, BlendMode blend) {
    if (!vertices || vertexCount == 0) return;
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* sdl = nullptr;
    if (texture) {
        sdl = textureFor(texture);
        if (!sdl) return;
        SDL_SetTextureBlendMode(sdl, mode);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    // The engine's vertex is laid out as SDL wants it: two floats, four colour bytes, two floats.
    static_assert(sizeof(Color4B) == sizeof(SDL_Color));
    const auto* base = reinterpret_cast<const uint8_t*>(vertices);
    SDL_RenderGeometryRaw(m_renderer, sdl, reinterpret_cast<const float*>(base + offsetof(Vertex, position)),
                          sizeof(Vertex), reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, color)),
                          sizeof(Vertex), reinterpret_cast<const float*>(base + offsetof(Vertex, texCoord)),
                          sizeof(Vertex), static_cast<int>(vertexCount), indices, indices ? int(indexCount) : 0,
                          indices ? 2 : 0);
}

void SdlRenderer::applyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const Rect& r = m_clips.back();
    const int x0 = static_cast<int>(std::floor(r.getMinX())), y0 = static_cast<int>(std::floor(r.getMinY()));
    const int x1 = static_cast<int>(std::ceil(r.getMaxX())), y1 = static_cast<int>(std::ceil(r.getMaxY()));
    // An empty clip must hide everything; SDL reads a zero-sized rectangle as "no clip", so use one pixel off-screen.
    const SDL_Rect rect = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void SdlRenderer::pushClipRect(const Rect& frameRect) {
    Rect clip = frameRect;
    if (!m_clips.empty()) {
        const Rect& outer = m_clips.back();
        const float x0 = std::max(clip.getMinX(), outer.getMinX()), y0 = std::max(clip.getMinY(), outer.getMinY());
        const float x1 = std::min(clip.getMaxX(), outer.getMaxX()), y1 = std::min(clip.getMaxY(), outer.getMaxY());
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    m_clips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void SdlRenderer::pushRenderTarget(Texture* target) {
    SDL_Texture* sdl = target && target->isRenderTarget() ? textureFor(target) : nullptr;
    m_targets.push_back(sdl ? target : nullptr);
    m_savedClips.push_back(std::move(m_clips));
    m_clips.clear();
    if (!sdl) return; // drawing goes on where it went; the pop still balances
    SDL_SetRenderTarget(m_renderer, sdl);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::popRenderTarget() {
    if (m_targets.empty()) return;
    m_targets.pop_back();
    m_clips = std::move(m_savedClips.back());
    m_savedClips.pop_back();
    Texture* previous = nullptr;
    for (auto it = m_targets.rbegin(); it != m_targets.rend() && !previous; ++it)
        previous = *it;
    SDL_SetRenderTarget(m_renderer, previous ? textureFor(previous) : nullptr);
    applyClip();
}

bool SdlRenderer::readPixels(Image& out) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) return false;
    return out.initWithRawData(width, height, std::move(pixels));
}

void SdlRenderer::captureNextFrame(const std::string& path) {
    m_capturePath = path;
    m_captureOk = false;
}

Size SdlRenderer::getOutputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return {float(width), float(height)};
}

} // namespace engine
