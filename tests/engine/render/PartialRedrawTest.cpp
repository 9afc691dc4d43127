/*
 * Compares two renderings of one scene pixel by pixel: the director draws into a renderer that
 * mends only what changed, while an identical twin scene is drawn whole into a second one. build()
 * fills both scenes with the same nodes, and each row of changes() is applied to both before
 * frame() draws them and expectSamePixels() compares. Counters then confirm that the mended
 * renderer took the expected path. The test repeats for several window sizes.
 */
#include "support/EngineFixture.h"

#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {
constexpr float kDesignW = 240, kDesignH = 400;
const Color4B kClear(12, 34, 56, 255), kOtherClear(70, 10, 10, 255);

// A picture whose every pixel differs from its neighbours, so a misplaced or stale pixel shows.
Image patternImage(int w, int h, uint8_t seed) {
    // Channels wrap at 256. With seed 9, pixel (2, 1) gets red 2 * 7 + 9 = 23, green 1 * 5 + 9 =
    // 14 and blue (2 ^ 1) * 3 = 9.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgba.insert(rgba.end(), {uint8_t(x * 7 + seed), uint8_t(y * 5 + seed), uint8_t((x ^ y) * 3), 255});
    Image image;
    image.initWithRawData(w, h, std::move(rgba));
    return image;
}

Texture* pattern(int w, int h, uint8_t seed) {
    return Texture::createWithImage(patternImage(w, h, seed));
}

// Nodes that a change has to reach again, one set per scene. These plain pointers hold no
// reference; the scene tree keeps the nodes alive, so a pointer may not be used once its node is
// removed.
struct Stage {
    Sprite* band = nullptr;
    Node* board = nullptr;
    Sprite* tile = nullptr;
    Sprite* other = nullptr;
    Label* label = nullptr;
    Node* clipped = nullptr;
    Texture* tileTexture = nullptr;
};

// One step of the test. apply runs once for each of the two stages, so it must have the same
// effect on both.
struct Change {
    const char* what;
    std::function<void(Stage&, Scene*)> apply;
    bool partial; // small enough to be mended in place
};

// Order matters: the pop-up is opened before it is closed, and no row may touch other after the
// one that removes it. Position changes are relative to where earlier rows left the node. The
// table is built once and shared by all window sizes.
const std::vector<Change>& changes() {
    static const std::vector<Change> table = {
        {"a tile moves", [](Stage& s, Scene*) { s.tile->setPosition(s.tile->getPosition() + Vec2(13.3f, -7.6f)); },
         true},
        {"a tile scales and turns",
         [](Stage& s, Scene*) {
             s.tile->setScale(1.37f);
             s.tile->setRotation(17.0f);
         },
         true},
        {"a tile fades", [](Stage& s, Scene*) { s.other->setOpacity(90); }, true},
        {"a label changes", [](Stage& s, Scene*) { s.label->setString("Quite another line"); }, true},
        {"a texture gets new pixels",
         [](Stage& s, Scene*) { ASSERT_TRUE(s.tileTexture->initWithImage(patternImage(24, 24, 177))); }, true},
        {"a pop-up opens",
         [](Stage&, Scene* scene) {
             // Order 10 puts the panel above the veil at 5, and the name lets the next row find it
             // without a pointer in Stage.
             auto* panel = LayerColor::create(Color4B(40, 20, 90, 230), 150, 110);
             panel->setPosition(45, 150);
             panel->setName("popup");
             auto* text = Label::createWithTTF("Well done", "fonts/arial.ttf", 22);
             text->setPosition(75, 55);
             panel->addChild(text);
             scene->addChild(panel, 10);
         },
         true},
        {"a pop-up closes", [](Stage&, Scene* scene) { scene->removeChildByName("popup"); }, true},
        {"a node is removed", [](Stage& s, Scene*) { s.other->removeFromParent(); }, true},
        {"a parent moves its children", [](Stage& s, Scene*) { s.board->setPosition(31.4f, 22.2f); }, true},
        {"a clipped node moves", [](Stage& s, Scene*) { s.clipped->setPosition(-18.5f, 9.0f); }, true},
        {"a lower layer moves", [](Stage& s, Scene*) { s.band->setPositionY(s.band->getPositionY() - 6.5f); }, true},
        {"a tile moves over changed lower layers",
         [](Stage& s, Scene*) { s.tile->setPosition(s.tile->getPosition() + Vec2(-9.0f, 4.0f)); }, true},
        {"the clear colour changes", [](Stage&, Scene*) { Director::getInstance()->setClearColor(kOtherClear); },
         false},
        {"a label changes over the new colour", [](Stage& s, Scene*) { s.label->setString("Yet another"); }, true},
        {"a dimmer covers the screen",
         [](Stage&, Scene* scene) { scene->addChild(LayerColor::create(Color4B(0, 0, 0, 120)), 20); }, false},
    };
    return table;
}

class PartialRedrawTest : public engine::testing::EngineFixture, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
        const Size frame = GetParam();
        m_whole = SdlRenderer::createOffscreen(int(frame.width), int(frame.height));
        m_mended = SdlRenderer::createOffscreen(int(frame.width), int(frame.height));
        ASSERT_TRUE(m_whole && m_mended);
        // Set on this renderer alone; m_whole is the reference.
        m_mended->setSkipUnchangedFrames(true);
        director->setFrameSize(frame);
        director->setDesignResolutionSize(kDesignW, kDesignH, ResolutionPolicy::ExactFit);
        director->setClearColor(kClear);
        director->setRenderer(m_mended.get());
        // The same stage again, drawn whole by hand: a texture belongs to one renderer at a time.
        m_twinScene = Scene::create();
    }
    // Steps the director (the mended renderer) and draws the twin scene whole.
    void frame() {
        frames(1);
        // The director's own frame size and transform make both renderers map design units to the
        // same pixels.
        m_whole->beginFrame(director->getFrameSize(), m_clear);
        m_twinScene->visit(*m_whole, director->getDesignToFrameTransform());
        m_whole->endFrame();
    }
    // The scenes and their textures go first, while the renderers that drew them still exist; the
    // renderers are reset last.
    void TearDown() override {
        director->setRenderer(nullptr);
        m_twinScene = nullptr;
        EngineFixture::TearDown();
        m_whole.reset();
        m_mended.reset();
    }
    // Called once per scene with the same numbers. Each call creates its own textures, because the
    // two renderers cannot share them.
    Stage build(Scene* scene) {
        Stage s;
        // The clear colour shows around the backdrop.
        auto* backdrop = LayerColor::create(Color4B(90, 60, 30, 255), 200, 330);
        // Leaves 15 units of clear colour on the left, 25 on the right, 20 below and 50 above.
        backdrop->setPosition(15, 20);
        scene->addChild(backdrop, -2);
        // A veil across the frame over everything: drawn twice anywhere, it would show.
        auto* veil = LayerColor::create(Color4B(255, 255, 255, 70), kDesignW, 40);
        veil->setPosition(0, 120);
        scene->addChild(veil, 5);
        s.band = Sprite::createWithTexture(pattern(60, 10, 9));
        s.band->setScale(4.0f, 3.0f);
        s.band->setPosition(kDesignW / 2, kDesignH - 30);
        scene->addChild(s.band, -1);
        // Lower layers that never change, as a screen's backdrop: they are kept composited and drawn over.
        for (int i = 0; i < 5; ++i) {
            // Steps of 55 upwards exceed the height of 50, so the pieces do not overlap each
            // other; alpha 160 lets what lies beneath show through.
            auto* piece = LayerColor::create(Color4B(uint8_t(40 * i), 90, uint8_t(200 - 30 * i), 160), 70, 50);
            piece->setPosition(float(10 + 37 * i), float(60 + 55 * i));
            scene->addChild(piece, -1);
        }
        s.board = Node::create();
        s.board->setPosition(20, 40);
        scene->addChild(s.board);
        s.tileTexture = pattern(24, 24, 100);
        s.tile = Sprite::createWithTexture(s.tileTexture);
        // Fractions put edges between pixels. With the board at (20, 40) the tile sits at (80.5,
        // 130.25), under the veil that spans 120 to 160.
        s.tile->setPosition(60.5f, 90.25f);
        s.board->addChild(s.tile);
        s.other = Sprite::createWithTexture(pattern(30, 18, 50));
        s.other->setPosition(150.0f, 230.0f);
        s.board->addChild(s.other);
        s.label = Label::createWithTTF("Swipe the letters", "fonts/arial.ttf", 18);
        s.label->setPosition(120, 360);
        scene->addChild(s.label);
        auto* window = Layout::create();
        window->setClippingEnabled(true);
        window->setContentSize(Size(80, 50));
        window->setPosition(Vec2(140, 20));
        scene->addChild(window);
        s.clipped = Sprite::createWithTexture(pattern(120, 70, 200));
        // The picture is larger than its 80 x 50 window and starts at the window's corner. Moved
        // to (-18.5, 9) it still fills the width but leaves a strip 9 high empty at the bottom.
        s.clipped->setAnchorPoint(Vec2::ZERO);
        window->addChild(s.clipped);
        return s;
    }
    void expectSamePixels(const char* what) {
        Image whole, mended;
        ASSERT_TRUE(m_whole->readPixels(whole));
        ASSERT_TRUE(m_mended->readPixels(mended));
        ASSERT_EQ(whole.getWidth(), mended.getWidth());
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
                if (whole.getPixel(x, y) != mended.getPixel(x, y)) {
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex
                                  << mended.getPixel(x, y) << ", drawn whole " << whole.getPixel(x, y);
                    // Stops at the first difference, so a bad frame gives one message and not one
                    // per pixel.
                    return;
                }
    }
    std::unique_ptr<SdlRenderer> m_whole, m_mended;
    Color4B m_clear = kClear;
    RefPtr<Scene> m_twinScene;
};
} // namespace

TEST_P(PartialRedrawTest, MendingWhatChangedGivesTheSamePixelsAsDrawingTheWholeFrame) {
    Stage stage = build(scene), twin = build(m_twinScene.get());
    frame();
    frame();
    expectSamePixels("the first frame");
    // One after another, so each mended frame also stands on the pixels the last ones left.
    for (const Change& change : changes()) {
        // The counter must grow by one for a mended frame and stay put for a whole redraw, so a
        // right picture drawn the slow way still fails.
        const uint64_t partialBefore = m_mended->getPartialFrames();
        change.apply(stage, scene);
        change.apply(twin, m_twinScene.get());
        // Read after the change, so that the twin is cleared with the new colour when the row
        // replaced it.
        m_clear = director->getClearColor();
        frame();
        expectSamePixels(change.what);
        EXPECT_EQ(m_mended->getPartialFrames() - partialBefore, change.partial ? 1u : 0u) << change.what;
    }
    EXPECT_GE(m_mended->getFramesOverKeptLayers(), 5u) << "the steady lower layers were kept and drawn over";
    const uint64_t presented = m_mended->getPresentedFrames();
    // Only the director steps here; the twin's last picture is still valid for the comparison
    // because nothing changed.
    frames(3);
    expectSamePixels("after frames without change");
    EXPECT_EQ(m_mended->getPresentedFrames(), presented) << "frames that change nothing are not drawn";
}

// A design unit is one pixel at 240 x 400 and 1.25 at 300 x 500; the other two sizes give uneven
// scales, about 0.82 and 2.004 across, which differ slightly from those upwards.
INSTANTIATE_TEST_SUITE_P(WindowSizes, PartialRedrawTest,
                         ::testing::Values(Size(240, 400), Size(300, 500), Size(197, 333), Size(481, 803)));
