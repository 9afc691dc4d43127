#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
constexpr int kSide = 200;

struct Rgb {
    int r, g, b;
};

Rgb at(const Image& frame, int x, int designY) { // design y is up, frame rows go down
    const uint32_t p = frame.getPixel(x, kSide - 1 - designY);
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

Texture* solid(int w, int h, uint32_t rgba) {
    Image image;
    image.initFilled(w, h, rgba);
    return Texture::createWithImage(image);
}

class SceneScreenshotTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
        m_renderer = SdlRenderer::createOffscreen(kSide, kSide);
        ASSERT_NE(m_renderer, nullptr);
        director->setFrameSize(Size(kSide, kSide));
        director->setDesignResolutionSize(kSide, kSide, ResolutionPolicy::NoBorder);
        director->setRenderer(m_renderer.get());
    }
    void TearDown() override {
        director->setRenderer(nullptr);
        EngineFixture::TearDown();
        m_renderer.reset();
    }
    // The picture goes to a directory of the test's own, so no run leaves files behind.
    Image shoot(const std::string& name) {
        const std::string path = m_shots.file(name);
        m_renderer->captureNextFrame(path);
        frames(1);
        EXPECT_TRUE(m_renderer->lastCaptureSucceeded());
        Image frame;
        EXPECT_TRUE(frame.initWithImageFile(path));
        return frame;
    }
    engine::testing::TempDir m_shots;
    std::unique_ptr<SdlRenderer> m_renderer;
};
} // namespace

TEST_F(SceneScreenshotTest, SmallSceneDrawsEveryKindOfNode) {
    // Top left: a white picture tinted red.
    Sprite* tinted = Sprite::createWithTexture(solid(30, 30, 0xFFFFFFFF));
    tinted->setColor(Color3B(255, 0, 0));
    tinted->setPosition(25, 175);
    scene->addChild(tinted);

    // Top right: white letters with a thick blue outline.
    Label* label = Label::createWithTTF("H", "fonts/arial.ttf", 40);
    ASSERT_NE(label, nullptr);
    label->enableOutline(Color4B(0, 0, 255, 255), 3);
    label->setPosition(150, 170);
    scene->addChild(label);

    // Bottom left: a green square seen through a circle.
    DrawNode* circle = DrawNode::create();
    circle->drawSolidCircle(Vec2(50, 50), 30, 0, 64, Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(circle);
    Sprite* picture = Sprite::createWithTexture(solid(80, 80, 0x00FF00FF));
    picture->setPosition(50, 50);
    clip->addChild(picture);
    scene->addChild(clip);

    // Bottom right: a still particle added onto a dark red patch.
    scene->addChild(LayerColor::create(Color4B(100, 0, 0, 255), 40, 40), -1);
    scene->getChildren().back()->setPosition(130, 30);
    ParticleSystem* glow = ParticleSystem::createWithTotalParticles(1);
    glow->setBlendAdditive(true);
    glow->setLife(100);
    glow->setEmissionRate(100);
    glow->setStartSize(20);
    glow->setEndSize(20);
    glow->setStartColor(Color4F(0, 0.5f, 0, 1));
    glow->setEndColor(Color4F(0, 0.5f, 0, 1));
    glow->setPosition(150, 50);
    scene->addChild(glow);

    // Middle: a bar filled halfway from the left.
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(solid(40, 10, 0xFFFFFFFF)));
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(100, 100);
    scene->addChild(bar);

    frames(2);
    const Image frame = shoot("scene_screenshot.png");
    ASSERT_EQ(frame.getWidth(), kSide);

    const Rgb red = at(frame, 25, 175);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);

    int white = 0, blue = 0;
    for (int y = 140; y < 200; ++y)
        for (int x = 120; x < 180; ++x) {
            const Rgb p = at(frame, x, y);
            white += p.r > 240 && p.g > 240 && p.b > 240;
            blue += p.r < 20 && p.g < 20 && p.b > 240;
        }
    EXPECT_GT(white, 40);
    EXPECT_GT(blue, 40);

    EXPECT_EQ(at(frame, 50, 50).g, 255);         // centre of the circle
    EXPECT_EQ(at(frame, 50 + 25, 50).g, 255);    // just inside its rim
    EXPECT_EQ(at(frame, 50 + 35, 50 + 35).g, 0); // the square's corner is cut away
    EXPECT_EQ(at(frame, 12, 12).g, 0);

    const Rgb added = at(frame, 150, 50);
    EXPECT_NEAR(added.r, 100, 2); // additive: the patch shows through
    EXPECT_NEAR(added.g, 128, 2);
    EXPECT_EQ(at(frame, 135, 35).g, 0); // outside the particle

    EXPECT_GT(at(frame, 85, 100).r, 240); // left half of the bar
    EXPECT_LT(at(frame, 115, 100).r, 10); // right half still empty
}

TEST_F(SceneScreenshotTest, ClippingLayoutsAndEmptyStencilsHideWhatLiesOutside) {
    Sprite* hidden = Sprite::createWithTexture(solid(50, 50, 0xFFFFFFFF));
    ClippingNode* empty = ClippingNode::create(DrawNode::create()); // a stencil with no shape shows nothing
    hidden->setPosition(50, 150);
    empty->addChild(hidden);
    scene->addChild(empty);

    Layout* window = Layout::create();
    window->setContentSize(Size(40, 40));
    window->setClippingEnabled(true);
    window->setPosition(120, 120);
    Sprite* big = Sprite::createWithTexture(solid(100, 100, 0xFFFFFFFF));
    big->setPosition(20, 20);
    window->addChild(big);
    scene->addChild(window);

    const Image frame = shoot("clipping.png");
    EXPECT_EQ(at(frame, 50, 150).r, 0);
    EXPECT_EQ(at(frame, 140, 140).r, 255);
    EXPECT_EQ(at(frame, 165, 140).r, 0);
    EXPECT_EQ(at(frame, 140, 115).r, 0);
}
