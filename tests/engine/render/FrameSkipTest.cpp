/*
 * Draws small frames into an offscreen SDL renderer and reads the pixels back, to check that an
 * unchanged frame is skipped and a changed one is drawn correctly. The fixture's frame() issues
 * the same two quads each time, so a test controls what differs: the red square's place, the
 * texture's contents or an invalidate() in between. The presented and skipped counters tell what
 * the renderer did, and pixel() tells what is left on the target.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
constexpr int kSide = 64;
const Color4B kBackground{0, 0, 255, 255};

// One frame of a background and two squares; the renderer keeps only frames that differ.
class FrameSkipTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_renderer = SdlRenderer::createOffscreen(kSide, kSide);
        ASSERT_NE(m_renderer, nullptr);
        m_renderer->setSkipUnchangedFrames(true);
    }
    // No director drains the pool here: the textures a test made go with it.
    void TearDown() override { AutoreleasePool::getInstance().clear(); }
    // The white square covers 40 to 50 on both axes, the red one squareX to squareX + 8 across and
    // 4 to 12 down. A texture is drawn with a white tint, which leaves its colours as they are.
    void frame(float squareX, const Texture* texture = nullptr) {
        m_renderer->beginFrame(Size(kSide, kSide), kBackground);
        m_renderer->drawQuad(AffineTransform::translation(40, 40), Size(10, 10), Color4B{255, 255, 255, 255}, texture);
        m_renderer->drawQuad(AffineTransform::translation(squareX, 4), Size(8, 8), Color4B{255, 0, 0, 255});
        m_renderer->endFrame();
    }
    // Pixels are packed as 0xRRGGBBAA, so opaque red reads 0xFF0000FF.
    uint32_t pixel(int x, int y) {
        Image image;
        EXPECT_TRUE(m_renderer->readPixels(image));
        return image.getPixel(x, y);
    }
    std::unique_ptr<SdlRenderer> m_renderer;
};

Image solid(uint8_t grey) {
    Image image;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4; ++i)
        rgba.insert(rgba.end(), {grey, grey, grey, 255});
    image.initWithRawData(2, 2, std::move(rgba));
    return image;
}
} // namespace

TEST_F(FrameSkipTest, OnlyChangedFramesAreDrawnAndAMovedDrawLeavesNoTrace) {
    frame(4);
    frame(4);
    EXPECT_EQ(m_renderer->getPresentedFrames(), 1u);
    EXPECT_EQ(m_renderer->getSkippedFrames(), 1u);
    EXPECT_EQ(pixel(6, 6), 0xFF0000FFu);

    frame(20); // only the red square's area is drawn again: its old place shows the background
    EXPECT_EQ(m_renderer->getPresentedFrames(), 2u);
    EXPECT_EQ(pixel(6, 6), 0x0000FFFFu);
    EXPECT_EQ(pixel(22, 6), 0xFF0000FFu);
    EXPECT_EQ(pixel(44, 44), 0xFFFFFFFFu);

    m_renderer->invalidate(); // an uncovered window needs its picture again
    frame(20);
    EXPECT_EQ(m_renderer->getPresentedFrames(), 3u);
}

TEST_F(FrameSkipTest, NewPixelsInTheSameTextureAreDrawn) {
    RefPtr<Texture> texture = Texture::createWithImage(solid(255));
    AutoreleasePool::getInstance().clear(); // no director drains it here
    ASSERT_NE(texture.get(), nullptr);
    frame(4, texture.get());
    EXPECT_EQ(pixel(44, 44), 0xFFFFFFFFu);
    // The Texture object and both quads stay the same, so only the new contents can tell this
    // frame from the last.
    ASSERT_TRUE(texture->initWithImage(solid(0)));
    frame(4, texture.get());
    EXPECT_EQ(m_renderer->getPresentedFrames(), 2u);
    EXPECT_EQ(pixel(44, 44), 0x000000FFu);
}

TEST_F(FrameSkipTest, AViewportFramesTheGameWithBlackBars) {
    // The 32-wide game area starts at x = 16 of the 64-pixel target, which leaves a bar of 16 on
    // each side.
    m_renderer->setViewport(Rect(16, 0, 32, 64));
    m_renderer->beginFrame(Size(32, 64), kBackground);
    m_renderer->drawQuad(AffineTransform::translation(0, 0), Size(4, 4), Color4B{255, 0, 0, 255});
    m_renderer->endFrame();
    Image image;
    ASSERT_TRUE(m_renderer->readPixels(image));
    EXPECT_EQ(image.getWidth(), 32); // the game's area, without the bars
    EXPECT_EQ(image.getPixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(image.getPixel(20, 40), 0x0000FFFFu);
    // With an empty viewport readPixels returns the whole target: x = 2 lies in the left bar, and
    // x = 17 is game x = 1, inside the red quad.
    m_renderer->setViewport(Rect());
    ASSERT_TRUE(m_renderer->readPixels(image));
    EXPECT_EQ(image.getPixel(2, 30), 0x000000FFu);
    EXPECT_EQ(image.getPixel(17, 1), 0xFF0000FFu);
}
