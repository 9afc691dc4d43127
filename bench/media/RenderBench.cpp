// One frame of 1,000 sprites and 200 labels drawn through the engine, beside the very same triangles handed
// straight to SDL_Renderer in the same run; the "ratio" counter is engine time over direct time.
#include "engine/base/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace engine;

namespace {
constexpr int kWidth = 768, kHeight = 1136;

/// Draws through the SDL renderer and keeps a copy of every call of the frame when asked.
class TeeRenderer : public Renderer {
public:
    // Owns copies of the vertices and indices, so a call can be replayed long after the frame that
    // made it. The texture is only borrowed and has to outlive the recording.
    struct Call {
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        BlendMode blend;
    };
    // Keeps a reference, so the inner renderer must outlive this one.
    explicit TeeRenderer(SdlRenderer& inner) : m_inner(inner) {}
    void beginFrame(const Size& size, const Color4B& clear) override {
        // Clearing at the start of each recorded frame means calls holds one frame, not a running
        // total.
        if (recording) calls.clear();
        m_inner.beginFrame(size, clear);
    }
    void endFrame() override { m_inner.endFrame(); }
    void drawTriangles(const Texture* t, const Vertex* v, size_t vn, const uint16_t* i, size_t in,
                       BlendMode b) override {
        // The pointer pairs become vectors that copy the ranges. With recording off this is
        // skipped, so timed engine frames pay only for the forwarding.
        if (recording) calls.push_back({t, {v, v + vn}, {i, i + in}, b});
        m_inner.drawTriangles(t, v, vn, i, in, b);
    }
    void pushClipRect(const Rect& r) override { m_inner.pushClipRect(r); }
    void popClipRect() override { m_inner.popClipRect(); }
    void pushRenderTarget(Texture* t) override { m_inner.pushRenderTarget(t); }
    void popRenderTarget() override { m_inner.popRenderTarget(); }
    bool recording = false;
    std::vector<Call> calls;

private:
    SdlRenderer& m_inner;
};

struct World {
    // Declared before tee, and so destroyed after it, because tee refers to this renderer.
    std::unique_ptr<SdlRenderer> sdl;
    std::unique_ptr<TeeRenderer> tee;
    // Runs parallel to tee->calls: entry n belongs to call n and is null where that call has no
    // texture.
    std::vector<SDL_Texture*> sdlTextures; // per recorded call, resolved before timing

    World() {
        FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
        sdl = SdlRenderer::createOffscreen(kWidth, kHeight);
        tee = std::make_unique<TeeRenderer>(*sdl);
        Director* director = Director::getInstance();
        director->setFrameSize(Size(kWidth, kHeight));
        director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::NoBorder);
        director->setRenderer(tee.get());
        Scene* scene = Scene::create();
        std::vector<Texture*> textures;
        for (int t = 0; t < 8; ++t) {
            Image image;
            // The shift binds tighter than the ORs, so t changes only the top byte: t = 1 gives
            // 0x1E | 0x20 = 0x3E, hence 0x3E4080FF. All eight values differ.
            image.initFilled(32, 32, 0x20408000u | uint32_t(t * 30) << 24 | 0xFF);
            textures.push_back(Texture::createWithImage(image));
        }
        for (int i = 0; i < 1000; ++i) {
            // Cycling through eight textures means consecutive sprites never share one, which
            // limits how far their draws can be merged.
            Sprite* sprite = Sprite::createWithTexture(textures[i % textures.size()]);
            // The 16-pixel margin is half a sprite: x runs from 16 to at most 751 in a width of
            // 768.
            sprite->setPosition(float(16 + (i * 37) % (kWidth - 32)), float(16 + (i * 53) % (kHeight - 32)));
            sprite->setRotation(float(i % 90));
            scene->addChild(sprite);
        }
        for (int i = 0; i < 200; ++i) {
            Label* label = Label::createWithTTF("Level " + std::to_string(i + 1), "fonts/arial.ttf", 24);
            label->enableOutline(Color4B(30, 30, 11, 255), 2);
            label->setPosition(float(60 + (i * 71) % (kWidth - 120)), float(20 + (i * 29) % (kHeight - 40)));
            scene->addChild(label);
        }
        director->runWithScene(scene);
        director->step(1.0f / 60); // paints the labels and uploads every texture
        // Records the second frame, after the first has done the one-off work. Nothing in the
        // scene is animated, so this one frame stands for the later ones.
        tee->recording = true;
        director->step(1.0f / 60);
        tee->recording = false;
        // Looking the textures up here keeps that cost out of directFrame.
        for (const auto& call : tee->calls)
            sdlTextures.push_back(call.texture ? sdl->textureFor(call.texture) : nullptr);
    }

    void engineFrame() { Director::getInstance()->step(1.0f / 60); }

    // Replays the recorded calls in their original order with plain SDL calls. It needs the
    // recording and sdlTextures to be complete, which the constructor ensures.
    void directFrame() {
        SDL_Renderer* r = sdl->getSdlRenderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (size_t n = 0; n < tee->calls.size(); ++n) {
            const auto& call = tee->calls[n];
            // Every blend mode other than Additive is replayed as ordinary alpha blending.
            const SDL_BlendMode mode = call.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            // SDL keeps the blend mode on the texture, so it is set before each draw in case an
            // earlier call used the same texture with another mode.
            if (sdlTextures[n]) SDL_SetTextureBlendMode(sdlTextures[n], mode);
            // Position, colour and texture coordinates are interleaved in Vertex, so each pointer
            // is this base plus a field offset, with sizeof(Vertex) as the stride. The final 2 is
            // the size in bytes of a uint16_t index.
            const auto* base = reinterpret_cast<const uint8_t*>(call.vertices.data());
            SDL_RenderGeometryRaw(r, sdlTextures[n], reinterpret_cast<const float*>(base + offsetof(Vertex, position)),
                                  sizeof(Vertex), reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, color)),
                                  sizeof(Vertex), reinterpret_cast<const float*>(base + offsetof(Vertex, texCoord)),
                                  sizeof(Vertex), int(call.vertices.size()), call.indices.data(),
                                  int(call.indices.size()), 2);
        }
        // Presenting flushes the commands SDL has queued, so their cost falls inside the timed
        // call.
        SDL_RenderPresent(r);
    }
};

// Built on first use and then shared by the three benchmarks, so they all draw the same scene and
// recording.
World& world() {
    static World instance;
    return instance;
}

void BM_EngineFrame(benchmark::State& state) {
    World& w = world();
    for (auto _ : state)
        w.engineFrame();
    // Counts the calls of the recorded frame, not those of the timed loop.
    state.counters["draw_calls"] = double(w.tee->calls.size());
}

void BM_DirectFrame(benchmark::State& state) {
    World& w = world();
    for (auto _ : state)
        w.directFrame();
}

// Both paths in alternation, so drift of the machine hits them alike.
void BM_EngineOverDirect(benchmark::State& state) {
    World& w = world();
    double engine = 0, direct = 0;
    for (auto _ : state) {
        // t1 both ends the engine's span and starts the direct one, so the two spans meet without
        // a gap.
        const auto t0 = std::chrono::steady_clock::now();
        w.engineFrame();
        const auto t1 = std::chrono::steady_clock::now();
        w.directFrame();
        const auto t2 = std::chrono::steady_clock::now();
        engine += std::chrono::duration<double>(t1 - t0).count();
        direct += std::chrono::duration<double>(t2 - t1).count();
    }
    // The sums are in seconds, so 0.5 s over 100 iterations reports 5 ms.
    state.counters["engine_ms"] = engine * 1000 / double(state.iterations());
    state.counters["direct_ms"] = direct * 1000 / double(state.iterations());
    // Guards against dividing by zero when no direct time was measured. 5 ms against 4 ms gives
    // 1.25.
    state.counters["ratio"] = direct > 0 ? engine / direct : 0;
    // Reported beside the ratio for comparison only; exceeding it does not fail the run.
    state.counters["ratio_target"] = 1.3;
}
} // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOverDirect)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
