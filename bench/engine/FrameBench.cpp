// One frame of a busy screen: 2,000 nodes, 1,000 of them running actions, drawn through the null renderer.
#include "engine/actions/ActionManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Stands in for a sprite: one textured-size quad per node.
class Tile : public Node {
public:
    // The new tile goes to the autorelease pool before it is returned, so the caller owns no
    // reference and should add it to a parent before the pool is next drained.
    static Tile* create() {
        auto* tile = new Tile();
        tile->setContentSize({32, 32});
        tile->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        tile->autorelease();
        return tile;
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) override {
        renderer.drawQuad(nodeToFrame, getContentSize(), Color4B(getDisplayedColor(), opacity));
    }
};

// Picks one of four endless actions by i % 4. The move goes 40 right and 40 back, the fade ends at
// 255 and the scale at 1.0, so those loops never drift however many frames are timed.
// RepeatForever also keeps the number of running actions constant. The nullptr ends each
// Sequence's argument list.
Action* busyAction(int i) {
    switch (i % 4) {
    case 0:
        return RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {40, 0}), MoveBy::create(0.5f, {-40, 0}), nullptr));
    case 1:
        return RepeatForever::create(RotateBy::createAboutVerticalAxis(0.7f, 45));
    case 2:
        return RepeatForever::create(Sequence::create(FadeTo::create(0.3f, 80), FadeTo::create(0.3f, 255), nullptr));
    default:
        return RepeatForever::create(
            Sequence::create(ScaleTo::create(0.4f, 1.2f), ScaleTo::create(0.4f, 1.0f), nullptr));
    }
}

void BM_FrameOf2000NodesWith1000Actions(benchmark::State& state) {
    // Starts from a fresh director, so scenes and actions of an earlier benchmark add nothing to
    // this frame.
    Director::destroyInstance();
    Director* director = Director::getInstance();
    NullRenderer renderer;
    director->setRenderer(&renderer);
    director->setFrameSize({1080, 1920});
    Scene* scene = Scene::create();
    // Runs on across the layers, from 0 to 1,979, and so gives each tile its own number.
    int made = 0;
    for (int l = 0; l < 20; ++l) {
        Layer* layer = Layer::create();
        layer->setCascadeOpacityEnabled(true);
        scene->addChild(layer, l % 3);
        for (int i = 0; i < 99; ++i, ++made) {
            Tile* tile = Tile::create();
            // Multiplying by 37 and 53 before the modulo scatters neighbours: tile 21 lands at 777
            // % 760 = 17 and 1113 % 1130 = 1113.
            tile->setPosition(static_cast<float>((made * 37) % 760), static_cast<float>((made * 53) % 1130));
            layer->addChild(tile, i % 5);
            // The remainder repeats every 99 tiles, so in each layer the 50 tiles with even i
            // pass: 2 gives 2000 % 1980 = 20 and runs, 1 gives 1000 and does not. As 99 is odd,
            // made changes parity from layer to layer, which brings in all four action kinds.
            if ((made * 1000) % 1980 < 1000) tile->runAction(busyAction(made)); // exactly 1,000 of 1,980
        }
    }
    director->runWithScene(scene);
    // Two untimed frames keep the work of entering the scene out of the measurement.
    director->stepFrames(2);
    for (auto _ : state)
        director->step(1.0f / 60.0f);
    // 1,980 tiles, 20 layers and the scene make 2,001.
    state.counters["nodes"] = static_cast<double>(made + 20 + 1);
    state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    state.counters["draws"] = static_cast<double>(renderer.getDrawCallCount());
    // The renderer is a local, so the director must let go of it before this function returns.
    director->setRenderer(nullptr);
    Director::destroyInstance();
}
BENCHMARK(BM_FrameOf2000NodesWith1000Actions)->Unit(benchmark::kMicrosecond);

// Building a screen of 2,000 nodes and replacing it: what a scene change costs besides drawing.
void BM_BuildAndReplaceSceneOf2000Nodes(benchmark::State& state) {
    Director::destroyInstance();
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    for (auto _ : state) {
        Scene* scene = Scene::create();
        for (int l = 0; l < 20; ++l) {
            Layer* layer = Layer::create();
            scene->addChild(layer);
            for (int i = 0; i < 99; ++i)
                layer->addChild(Tile::create(), i % 5);
        }
        director->replaceScene(scene);
        // Stepping inside the timed loop counts what the replacement leaves for the next frame,
        // including draining the pool.
        director->step(1.0f / 60.0f);
    }
    Director::destroyInstance();
}
BENCHMARK(BM_BuildAndReplaceSceneOf2000Nodes)->Unit(benchmark::kMicrosecond);

} // namespace
