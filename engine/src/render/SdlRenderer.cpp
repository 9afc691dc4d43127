/*
 * Draws triangles, clips and render targets through SDL, either at once or from a recording. With
 * m_skipUnchanged set, the calls between beginFrame and endFrame are stored in m_frame; endFrame
 * compares it with m_lastFrame, then presents nothing, mends the damaged rectangles of m_cache or
 * redraws it whole, and copies it to the window. Otherwise the calls go straight to the methods
 * ending in Now, which replay uses too. m_clips, m_targets and m_base track real drawing;
 * m_recordClips and m_recordSaved mirror the clips while recording.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "render/DamageRegion.h"
#include "render/SequenceMatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Past this share of the frame, one whole redraw costs less than many pieces.
constexpr float kMostOfTheFrame = 0.6f;
// Pixels around a draw's corners that filtering and antialiased edges may still touch.
constexpr float kDrawMargin = 2.0f;
// Fewer lower draws than this are cheaper drawn again than copied from a kept texture.
constexpr size_t kMinLayerDraws = 4;

// Disjoint rectangles give a zero size, not a negative one: x from 0 to 10 against 20 to 30 gives
// x0 = 20, x1 = 10 and width 0.
Rect intersectClips(const Rect& outer, const Rect& clip) {
    const float x0 = std::max(clip.getMinX(), outer.getMinX()), y0 = std::max(clip.getMinY(), outer.getMinY());
    const float x1 = std::min(clip.getMaxX(), outer.getMaxX()), y1 = std::min(clip.getMaxY(), outer.getMaxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Takes the running hash as input so that calls can be chained: drawTriangles hashes the vertices,
// then carries the result on into the indices.
uint64_t hashBytes(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}
} // namespace

// SDL's copy of one Texture at one version. It is held both in m_slots and as the texture's
// backend handle, so either side can go first: releaseSlot serves the texture's end, the
// destructor the renderer's.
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
        logError("offscreen renderer failed: %s", SDL_GetError());
        return nullptr;
    }
    result->m_softwareRaster = true;
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool software) {
    if (!window) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    // Presents at the display's refresh where the driver can; the loop paces itself where it cannot.
    const Uint32 flags = (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | SDL_RENDERER_TARGETTEXTURE |
                         SDL_RENDERER_PRESENTVSYNC;
    result->m_renderer = SDL_CreateRenderer(window, -1, flags);
    if (!result->m_renderer && !software)
        result->m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!result->m_renderer) {
        logError("window renderer failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(result->m_renderer, &info) == 0;
    // A renderer that cannot be queried counts as software, so findDamage widens its region rather
    // than leave textured draws cut.
    result->m_softwareRaster =
        !known || (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    // GL backends queue their drawing until the present; timing waits for it to be done there.
    if (known && std::strncmp(info.name, "opengl", 6) == 0)
        result->m_glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    return result;
}

SdlRenderer::~SdlRenderer() {
    // Textures can outlive the renderer, so their handles are cleared first; otherwise they would
    // later call releaseSlot on a dead object. clearBackendHandle runs no callback, so m_slots
    // does not change during the loop.
    for (Slot* slot : m_slots) {
        slot->texture->clearBackendHandle(this);
        SDL_DestroyTexture(slot->sdl);
        delete slot;
    }
    // SDL textures go before the renderer that made them, and the renderer before the surface it
    // draws into.
    if (m_cache) SDL_DestroyTexture(m_cache);
    if (m_layers) SDL_DestroyTexture(m_layers);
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

// Returns SDL's copy, made on first use and again after a version change. If SDL cannot create one
// the result is null and an older slot keeps its old version, so the next call tries again.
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
    // Replacing the handle makes the texture call releaseSlot for the stale slot, so an SDL
    // texture returned for the older version is dead from here on.
    texture->setBackendHandle(this, fresh, &SdlRenderer::releaseSlot);
    return sdl;
}

void SdlRenderer::Frame::clear() {
    hasTargets = false;
    commands.clear();
    vertices.clear();
    indices.clear();
}

// The assertion rules out padding, whose stray bytes could make equal vertices differ. Comparing
// bytes also tells 0.0 from -0.0, which costs a redraw but not a wrong picture.
bool SdlRenderer::Frame::sameAs(const Frame& other) const {
    static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color4B), "vertices compare byte by byte");
    return clearColor == other.clearColor && viewport == other.viewport && commands == other.commands &&
           indices == other.indices && vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
}

// beginFrame, the drawing calls and endFrame each read this flag, so change it between frames.
// With recording off m_lastFrame falls behind the window, hence the forced full redraw.
void SdlRenderer::setSkipUnchangedFrames(bool skip) {
    m_skipUnchanged = skip;
    m_invalid = true;
}

void SdlRenderer::setViewport(const Rect& pixels) {
    if (pixels == m_viewport) return;
    m_viewport = pixels;
    m_invalid = true;
}

Rect SdlRenderer::getViewport() const {
    if (m_viewport.size.width > 0 && m_viewport.size.height > 0) return m_viewport;
    const Size output = getOutputSize();
    return {0, 0, output.width, output.height};
}

void SdlRenderer::applyViewport() {
    if (m_viewport.size.width <= 0 || m_viewport.size.height <= 0) {
        SDL_RenderSetViewport(m_renderer, nullptr);
        return;
    }
    const SDL_Rect rect{int(m_viewport.origin.x), int(m_viewport.origin.y), int(m_viewport.size.width),
                        int(m_viewport.size.height)};
    SDL_RenderSetViewport(m_renderer, &rect);
}

void SdlRenderer::clearFrame(const Color4B& clearColor) {
    m_clips.clear();
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const bool bars = m_viewport.size.width > 0 && m_viewport.size.height > 0;
    // The bars around the viewport are black; clearing ignores the viewport, so the game's area is filled.
    SDL_SetRenderDrawColor(m_renderer, bars ? 0 : clearColor.r, bars ? 0 : clearColor.g, bars ? 0 : clearColor.b,
                           bars ? 255 : clearColor.a);
    SDL_RenderClear(m_renderer);
    if (!bars) return;
    applyViewport();
    // Without blending, a translucent clear colour replaces the black instead of mixing with it.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(m_renderer, nullptr);
}

// When recording, nothing reaches SDL here; the colour and viewport are stored so that a change in
// either counts as a changed frame. The clip stacks start empty even if the last frame left pushes
// open.
void SdlRenderer::beginFrame(const Size&, const Color4B& clearColor) {
    m_clips.clear();
    if (!m_skipUnchanged) {
        clearFrame(clearColor);
        return;
    }
    m_frame.clear();
    m_recordClips.clear();
    m_recordSaved.clear();
    m_frame.clearColor = clearColor;
    m_frame.viewport = m_viewport;
}

// sameAs compares the versions recorded in two frames; this checks that the uploaded copies match
// the textures as they are now. It follows bare pointers, so textures used in a frame must live
// until endFrame.
bool SdlRenderer::texturesCurrent(const Frame& frame) const {
    for (const Command& command : frame.commands) {
        if (!command.texture) continue;
        const auto* slot = static_cast<const Slot*>(command.texture->getBackendHandle(this));
        if (!slot || slot->version != command.texture->getVersion()) return false;
    }
    return true;
}

// Draws are counted from 1 and run when fromDraw < draw <= toDraw: with 4 and 6, the fifth and
// sixth. Clip and target commands run regardless, because later draws depend on the stacks they
// leave.
void SdlRenderer::replay(const Frame& frame, const Rect* only, size_t fromDraw, size_t toDraw) {
    size_t draw = 0;
    for (const Command& c : frame.commands) {
        switch (c.kind) {
        case Command::Kind::Draw:
            ++draw;
            if (draw <= fromDraw || draw > toDraw) break;       // kept in the lower layers, or above them
            if (only && !only->intersectsRect(c.bounds)) break; // reaches none of the pixels drawn again
            // Indices count from the draw's own first vertex, so they hold wherever its vertices
            // sit in the shared array. An index count of 0 means the vertices are taken in order.
            drawNow(c.texture, frame.vertices.data() + c.firstVertex, c.vertexCount,
                    c.indexCount ? frame.indices.data() + c.firstIndex : nullptr, c.indexCount, c.blend);
            break;
        case Command::Kind::PushClip:
            pushClipNow(c.clip);
            break;
        case Command::Kind::PopClip:
            popClipNow();
            break;
        case Command::Kind::PushTarget:
            pushTargetNow(const_cast<Texture*>(c.texture));
            break;
        case Command::Kind::PopTarget:
            popTargetNow();
            break;
        }
    }
}

// An unchanged frame returns before finishFrame, so nothing is presented and the window keeps its
// picture. A pending capture rules that out, because finishFrame does the reading.
void SdlRenderer::endFrame() {
    if (m_skipUnchanged) {
        const bool unchanged =
            !m_invalid && m_capturePath.empty() && m_frame.sameAs(m_lastFrame) && texturesCurrent(m_frame);
        if (unchanged) {
            ++m_skipped;
            return;
        }
        redrawRecorded();
        std::swap(m_frame, m_lastFrame);
    }
    finishFrame();
}

// True means the texture already had the viewport's size, so its contents still stand. A newly
// made one gives false, and a failed creation also leaves texture null, so callers that need
// contents check both.
bool SdlRenderer::ensureFrameTexture(SDL_Texture*& texture) {
    const Rect area = getViewport();
    int width = 0, height = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    if (texture && width == int(area.size.width) && height == int(area.size.height)) return true;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, int(area.size.width),
                                int(area.size.height));
    if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest); // copied one to one
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    return false;
}

// Counts matching draws from the bottom up; if the sixth is the first to differ, the result is 5.
// Clip markers can be passed over because sameDraw compares the resolved clip stored with the
// draw.
size_t SdlRenderer::commonLeadingDraws() const {
    size_t n = 0, b = 0, count = 0;
    const auto& now = m_frame.commands;
    const auto& before = m_lastFrame.commands;
    for (;; ++n, ++b, ++count) {
        while (n < now.size() && now[n].kind != Command::Kind::Draw)
            ++n;
        while (b < before.size() && before[b].kind != Command::Kind::Draw)
            ++b;
        if (n == now.size() || b == before.size() || !sameDraw(now[n], before[b])) return count;
    }
}

void SdlRenderer::keepLowerLayers(size_t draws) {
    // The lowest draws, alike for two frames running, are kept composited in a texture of their own: what
    // changes above them is then drawn over a copy of it instead of over all of them again.
    m_layersValid = false;
    ensureFrameTexture(m_layers);
    if (!m_layers) return;
    // popTargetNow returns to m_base, so it must name the texture being filled.
    m_base = m_layers;
    SDL_SetRenderTarget(m_renderer, m_layers);
    m_clips.clear();
    fillClear(m_frame.clearColor);
    replay(m_frame, nullptr, 0, draws);
    while (!m_targets.empty())
        popTargetNow();
    m_clips.clear();
    m_layersValid = true;
    m_layerDraws = draws;
}

void SdlRenderer::copyLowerLayers(const Rect* only) {
    if (!only) {
        SDL_RenderCopy(m_renderer, m_layers, nullptr, nullptr);
        return;
    }
    const SDL_Rect rect{int(only->origin.x), int(only->origin.y), int(only->size.width), int(only->size.height)};
    // The clip left by the rectangle mended before this one would cut the copy.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_layers, &rect, &rect);
}

// a must come from m_frame and b from m_lastFrame, since their offsets index those arrays. Equal
// hashes are still confirmed byte by byte. b's texture pointer is compared but not followed, as
// that texture may be gone; a new one at the same address has another version.
bool SdlRenderer::sameDraw(const Command& a, const Command& b) const {
    if (a.hash != b.hash || a.texture != b.texture || a.version != b.version || a.blend != b.blend ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || a.clipped != b.clipped || !(a.clip == b.clip))
        return false;
    // A texture changed since it was last sent must be drawn again wherever it shows.
    const auto* slot = a.texture ? static_cast<const Slot*>(a.texture->getBackendHandle(this)) : nullptr;
    if (a.texture && !(slot && slot->version == a.texture->getVersion())) return false;
    const Frame &now = m_frame, &before = m_lastFrame;
    return std::memcmp(&now.vertices[a.firstVertex], &before.vertices[b.firstVertex], a.vertexCount * sizeof(Vertex)) ==
               0 &&
           std::equal(now.indices.begin() + std::ptrdiff_t(a.firstIndex),
                      now.indices.begin() + std::ptrdiff_t(a.firstIndex + a.indexCount),
                      before.indices.begin() + std::ptrdiff_t(b.firstIndex));
}

bool SdlRenderer::findDamage(DamageRegion& damage, size_t keptDraws) const {
    // A pixel outside every draw that appeared, went or changed is reached by the same draws in the same order,
    // under the same clips, as last frame, so it keeps its colour. What a render target holds may show anywhere
    // it is drawn, so frames with targets are drawn whole.
    const Frame &now = m_frame, &before = m_lastFrame;
    if (!(now.clearColor == before.clearColor) || !(now.viewport == before.viewport) || now.hasTargets ||
        before.hasTargets)
        return false;
    std::vector<size_t> drawsNow, drawsBefore;
    for (size_t i = 0; i < now.commands.size(); ++i)
        if (now.commands[i].kind == Command::Kind::Draw) drawsNow.push_back(i);
    for (size_t i = 0; i < before.commands.size(); ++i)
        if (before.commands[i].kind == Command::Kind::Draw) drawsBefore.push_back(i);
    std::vector<bool> keptBefore, keptNow;
    matchInOrder(
        drawsBefore.size(), drawsNow.size(),
        [&](size_t b, size_t n) { return sameDraw(now.commands[drawsNow[n]], before.commands[drawsBefore[b]]); },
        keptBefore, keptNow);
    // A draw that moved is unmatched in both lists, so both places are added: the new one to show
    // it, the old one to bring back what lay beneath.
    for (size_t n = 0; n < drawsNow.size(); ++n)
        if (!keptNow[n]) damage.add(now.commands[drawsNow[n]].bounds, kDrawMargin);
    for (size_t b = 0; b < drawsBefore.size(); ++b)
        if (!keptBefore[b]) damage.add(before.commands[drawsBefore[b]].bounds, kDrawMargin);
    // On the software rasteriser a textured draw is not mended in part: the region grows until
    // each one it reaches lies whole inside a single rectangle, or the frame is drawn whole.
    if (m_softwareRaster && !growOverTextures(damage, keptDraws)) return false;
    const Rect area = getViewport();
    return damage.getArea() <= kMostOfTheFrame * area.size.width * area.size.height;
}

bool SdlRenderer::growOverTextures(DamageRegion& damage, size_t keptDraws) const {
    // Each pass takes in the textured draws that reach the area but would be cut; merged rectangles may reach
    // further ones, so go on until none is cut (a few passes; past that the frame is as good as whole).
    const Rect area = getViewport();
    // Say the damage touches A, and A overlaps B, which is drawn earlier: the first pass takes in
    // A, the second B, and the third finds nothing cut.
    for (int pass = 0; pass < 8; ++pass) {
        bool grown = false;
        size_t draw = 0;
        for (const Command& c : m_frame.commands) {
            if (c.kind != Command::Kind::Draw || ++draw <= keptDraws || !c.texture) continue;
            // What the draw can touch inside the frame, as the region would hold it.
            DamageRegion whole(Rect(0, 0, area.size.width, area.size.height));
            whole.add(c.bounds, kDrawMargin);
            if (whole.isEmpty()) continue;
            const Rect& need = whole.getRects().front();
            bool reached = false, inside = false;
            for (const Rect& rect : damage.getRects()) {
                reached = reached || rect.intersectsRect(c.bounds);
                inside = inside || (rect.getMinX() <= need.getMinX() && rect.getMinY() <= need.getMinY() &&
                                    rect.getMaxX() >= need.getMaxX() && rect.getMaxY() >= need.getMaxY());
            }
            if (!reached || inside) continue;
            damage.add(c.bounds, kDrawMargin);
            grown = true;
        }
        if (!grown) return true;
    }
    return false;
}

// SDL_RenderClear would ignore the clip and wipe pixels outside the damaged rectangle, so the
// colour is laid with a fill, which the clip limits.
void SdlRenderer::fillClear(const Color4B& clear) {
    applyClip();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(m_renderer, nullptr);
}

void SdlRenderer::redrawRecorded() {
    const Rect area = getViewport();
    DamageRegion damage(Rect(0, 0, area.size.width, area.size.height));
    // False for a texture just made: it holds no earlier picture to mend, so the frame is drawn
    // whole.
    const bool cached = ensureFrameTexture(m_cache);
    // Kept layers hold the clear colour too, and the frame's place decides nothing drawn in it but its size.
    const bool sameGround = m_frame.clearColor == m_lastFrame.clearColor && m_frame.viewport == m_lastFrame.viewport;
    const size_t alike = m_invalid || m_frame.hasTargets || !sameGround ? 0 : commonLeadingDraws();
    // With 10 draws kept and 8 alike, a draw inside the layers has changed and they are dropped.
    // They are also dropped when a new size makes ensureFrameTexture replace the texture.
    if (m_layersValid && (m_layerDraws > alike || !ensureFrameTexture(m_layers))) m_layersValid = false;
    size_t kept = m_layersValid ? m_layerDraws : 0;
    const bool partial = cached && !m_invalid && findDamage(damage, kept);
    m_invalid = false;
    if (!m_cache) { // no texture to keep frames in: draw the whole frame straight to the window
        clearFrame(m_frame.clearColor);
        replay(m_frame);
        return;
    }
    // Lower layers steady over the last two frames are worth keeping once a frame can be mended.
    if (partial && !m_layersValid && alike >= kMinLayerDraws && m_lastAlike >= alike) {
        keepLowerLayers(alike);
        kept = m_layersValid ? m_layerDraws : 0;
    }
    m_lastAlike = alike;
    // Must follow keepLowerLayers, which leaves m_base and the SDL target on m_layers.
    m_base = m_cache;
    SDL_SetRenderTarget(m_renderer, m_cache);
    if (kept) ++m_overKept;
    if (partial) {
        ++m_partial;
        // Each rectangle is cleared (or given the kept lower layers) and drawn again by the draws that reach it.
        for (const Rect& rect : damage.getRects()) {
            if (kept) copyLowerLayers(&rect);
            // The rectangle lies at the bottom of the clip stack, so pushClipNow cuts replayed
            // clips down to it and pixels outside stay as they were. Recorded pushes and pops must
            // balance, or a pop would remove it.
            m_clips.assign(1, rect);
            kept ? applyClip() : fillClear(m_frame.clearColor);
            replay(m_frame, &rect, kept);
        }
    } else {
        m_clips.clear();
        kept ? copyLowerLayers(nullptr) : fillClear(m_frame.clearColor);
        applyClip();
        replay(m_frame, nullptr, kept);
    }
    while (!m_targets.empty())
        popTargetNow();
    m_base = nullptr;
    SDL_SetRenderTarget(m_renderer, nullptr);
    // Black bars, then the kept picture copied over the viewport pixel for pixel.
    m_clips.clear();
    // Even a partial frame repaints the whole window, because SDL does not promise what the back
    // buffer holds after a present; the lasting picture is in m_cache.
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    applyViewport();
    SDL_SetTextureBlendMode(m_cache, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_renderer, m_cache, nullptr, nullptr);
}

// Open targets are popped first so that the window is being drawn to again. Pixels are read before
// the present, as the back buffer is undefined after it.
void SdlRenderer::finishFrame() {
    while (!m_targets.empty())
        popTargetNow();
    if (!m_capturePath.empty()) {
        Image frame;
        m_captureOk = readPixels(frame) && frame.saveToFile(m_capturePath);
        if (!m_captureOk) logError("screenshot %s could not be written", m_capturePath.c_str());
        m_capturePath.clear();
    }
    if (m_timeDrawing) {
        // SDL batches draws, so they must be flushed to the driver before m_glFinish can wait for
        // them.
        SDL_RenderFlush(m_renderer);
        if (m_glFinish) m_glFinish();
        m_drawnTicks = SDL_GetPerformanceCounter();
    }
    SDL_RenderPresent(m_renderer);
    ++m_presented;
}

// While recording, vertices and indices are copied, so the caller may reuse its arrays at once;
// the texture is kept as a bare pointer.
void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                                const uint16_t* indices, size_t indexCount, BlendMode blend) {
    if (!m_skipUnchanged) {
        drawNow(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    if (!vertices || vertexCount == 0) return;
    Command command{};
    command.kind = Command::Kind::Draw;
    command.blend = blend;
    command.texture = texture;
    command.version = texture ? texture->getVersion() : 0;
    command.firstVertex = m_frame.vertices.size();
    command.vertexCount = vertexCount;
    command.firstIndex = m_frame.indices.size();
    command.indexCount = indices ? indexCount : 0;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (size_t i = 1; i < vertexCount; ++i) {
        const Vec2& p = vertices[i].position;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    command.bounds = Rect(x0, y0, x1 - x0, y1 - y0);
    if (!m_recordClips.empty()) {
        command.clipped = true;
        command.clip = m_recordClips.back();
        // Bounds cover what can be seen: a quad from x = 0 to 100 under a clip from 50 to 200
        // records 50 to 100. This keeps hidden parts out of the damage.
        command.bounds = intersectClips(command.clip, command.bounds);
    }
    uint64_t hash = hashBytes(14695981039346656037ull, vertices, vertexCount * sizeof(Vertex));
    if (indices) hash = hashBytes(hash, indices, command.indexCount * sizeof(uint16_t));
    command.hash = hash;
    m_frame.vertices.insert(m_frame.vertices.end(), vertices, vertices + vertexCount);
    if (indices) m_frame.indices.insert(m_frame.indices.end(), indices, indices + indexCount);
    m_frame.commands.push_back(command);
}

SdlRenderer::Command SdlRenderer::marker(Command::Kind kind, const Texture* target, const Rect& clip) {
    Command command{};
    command.kind = kind;
    command.texture = target;
    command.version = target ? target->getVersion() : 0;
    command.clip = clip;
    return command;
}

void SdlRenderer::pushClipRect(const Rect& frameRect) {
    if (!m_skipUnchanged) return pushClipNow(frameRect);
    // The stack holds resolved clips for the draws, but the marker keeps the rectangle as given:
    // pushClipNow intersects it again on replay, where a damaged rectangle may lie underneath.
    m_recordClips.push_back(m_recordClips.empty() ? frameRect : intersectClips(m_recordClips.back(), frameRect));
    m_frame.commands.push_back(marker(Command::Kind::PushClip, nullptr, frameRect));
}

void SdlRenderer::popClipRect() {
    if (!m_skipUnchanged) return popClipNow();
    if (!m_recordClips.empty()) m_recordClips.pop_back();
    m_frame.commands.push_back(marker(Command::Kind::PopClip, nullptr, {}));
}

void SdlRenderer::pushRenderTarget(Texture* target) {
    if (!m_skipUnchanged) return pushTargetNow(target);
    m_frame.hasTargets = true;
    // The frame's clips do not apply inside a target, so they are set aside and a fresh stack
    // begun. A moved-from vector has an unspecified state, hence the clear.
    m_recordSaved.push_back(std::move(m_recordClips));
    m_recordClips.clear();
    m_frame.commands.push_back(marker(Command::Kind::PushTarget, target, {}));
}

void SdlRenderer::popRenderTarget() {
    if (!m_skipUnchanged) return popTargetNow();
    if (!m_recordSaved.empty()) {
        m_recordClips = std::move(m_recordSaved.back());
        m_recordSaved.pop_back();
    }
    m_frame.commands.push_back(marker(Command::Kind::PopTarget, nullptr, {}));
}

void SdlRenderer::drawNow(const Texture* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                          size_t indexCount, BlendMode blend) {
    if (!vertices || vertexCount == 0) return;
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* sdl = nullptr;
    if (texture) {
        sdl = textureFor(texture);
        if (!sdl) return;
        // The blend mode belongs to the SDL texture, which draws with another mode may share, so
        // it is set for each textured draw. Untextured geometry uses the renderer's own mode.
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
    // Rounded outwards so that a partly covered pixel stays visible: 10.4 to 20.2 becomes x0 = 10,
    // x1 = 21 and a width of 11.
    const int x0 = static_cast<int>(std::floor(r.getMinX())), y0 = static_cast<int>(std::floor(r.getMinY()));
    const int x1 = static_cast<int>(std::ceil(r.getMaxX())), y1 = static_cast<int>(std::ceil(r.getMaxY()));
    // An empty clip must hide everything; SDL reads a zero-sized rectangle as "no clip", so use one pixel off-screen.
    const SDL_Rect rect = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

// An entry is already cut to the one below it, so the top alone is the clip in force and a pop
// needs no recomputing.
void SdlRenderer::pushClipNow(const Rect& frameRect) {
    m_clips.push_back(m_clips.empty() ? frameRect : intersectClips(m_clips.back(), frameRect));
    applyClip();
}

void SdlRenderer::popClipNow() {
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void SdlRenderer::pushTargetNow(Texture* target) {
    SDL_Texture* sdl = target && target->isRenderTarget() ? textureFor(target) : nullptr;
    m_targets.push_back(sdl ? target : nullptr);
    m_savedClips.push_back(std::move(m_clips));
    m_clips.clear();
    if (!sdl) return; // drawing goes on where it went; the pop still balances
    SDL_SetRenderTarget(m_renderer, sdl);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    // The target starts fully transparent, so pushing it discards what it held before.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::popTargetNow() {
    if (m_targets.empty()) return;
    m_targets.pop_back();
    m_clips = std::move(m_savedClips.back());
    m_savedClips.pop_back();
    Texture* previous = nullptr;
    // Null entries are pushes that did not change the target, so the search goes down to the
    // nearest real one: popping B from A, null, B returns to A. With none left, drawing returns to
    // m_base, or to the window when that is null.
    for (auto it = m_targets.rbegin(); it != m_targets.rend() && !previous; ++it)
        previous = *it;
    SDL_SetRenderTarget(m_renderer, previous ? textureFor(previous) : m_base);
    if (!previous && !m_base) applyViewport(); // changing the target resets the viewport
    applyClip();
}

bool SdlRenderer::readPixels(Image& out) {
    // The game's area without the bars, read with the whole output as the frame of reference.
    const Rect area = getViewport();
    const SDL_Rect rect{int(area.origin.x), int(area.origin.y), int(area.size.width), int(area.size.height)};
    if (rect.w <= 0 || rect.h <= 0) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(rect.w) * rect.h * 4);
    SDL_RenderSetViewport(m_renderer, nullptr);
    const bool read = SDL_RenderReadPixels(m_renderer, &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(), rect.w * 4) == 0;
    if (m_targets.empty() && !m_base) applyViewport();
    return read && out.initWithRawData(rect.w, rect.h, std::move(pixels));
}

// Takes effect in the next finishFrame, which sets m_captureOk and clears the path, so one request
// makes one attempt.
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
