/*
 * Checks a particle burst and a progress timer through the draw records of a NullRenderer instead
 * of real pixels. The fixture attaches the renderer to the director for each test and detaches it
 * before the base TearDown runs. Tests add a node to the scene, step frames, then read the last
 * frame's records: blend mode, index count and bounds.
 */
#include "support/EngineFixture.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleFireworks.h"
#include "engine/render/ProgressTimer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class ParticleAndProgressTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        renderer.setRecording(true);
        director->setRenderer(&renderer);
    }
    void TearDown() override {
        director->setRenderer(nullptr);
        EngineFixture::TearDown();
    }
    NullRenderer renderer;
};

// The coin burst: 0.07 s at 1000 per second, capped at the particle count, gone within its longest life.
ParticleSystem* starBurst(int count) {
    ParticleSystem* burst = ParticleFireworks::createWithTotalParticles(count);
    burst->setBlendAdditive(true);
    burst->setDuration(0.07f);
    // In 0.07 s this rate would give 70 particles, far more than the 5 or 10 asked for, so the
    // count is reached early in the emission.
    burst->setEmissionRate(1000);
    burst->setPosVar(Vec2(50, 0));
    burst->setLife(0.2f);
    burst->setLifeVar(0.3f);
    burst->setAngle(90);
    burst->setAngleVar(153.59f);
    burst->setSpeed(250);
    burst->setSpeedVar(150);
    burst->setGravity(Vec2(0, -250));
    burst->setRadialAccel(0);
    burst->setTangentialAccel(0);
    burst->setStartSize(30);
    burst->setStartSizeVar(5);
    burst->setEndSize(10);
    burst->setStartSpin(0);
    burst->setStartSpinVar(45.15f);
    burst->setEndSpin(90);
    burst->setEndSpinVar(90);
    burst->setStartColor(Color4F(1, 1, 1, 1));
    burst->setEndColor(Color4F(1, 1, 1, 0));
    burst->setAutoRemoveOnFinish(true);
    return burst;
}
} // namespace

TEST_F(ParticleAndProgressTest, StarBurstEmitsItsCountDrawsAdditivelyAndRemovesItself) {
    for (const int count : {5, 10}) {
        ParticleSystem* burst = starBurst(count);
        burst->setPosition(300, 300);
        scene->addChild(burst, 5);
        // Keeps the burst alive after it removes itself, so the last checks can still read it.
        RefPtr<ParticleSystem> watch(burst);
        frames(1);
        EXPECT_EQ(burst->getParticleCount(), count);
        frames(1);
        ASSERT_FALSE(renderer.getRecords().empty());
        EXPECT_EQ(renderer.getRecords().back().blend, BlendMode::Additive);
        // Six indices make two triangles per particle. The live count is used because particles
        // with a short life may already be gone.
        EXPECT_EQ(renderer.getRecords().back().indexCount, size_t(6 * burst->getParticleCount()));
        frames(6);
        EXPECT_FALSE(burst->isActive()); // the 0.07 s emission is over
        director->advanceTime(0.6);      // longer than the longest life (0.5 s)
        EXPECT_EQ(burst->getParticleCount(), 0);
        EXPECT_EQ(burst->getParent(), nullptr);
    }
}

TEST_F(ParticleAndProgressTest, ProgressTimerShowsTheFilledPartOnly) {
    Image image;
    image.initFilled(100, 20, 0xFFFFFFFF);
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(Texture::createWithImage(image)));
    timer->setType(ProgressTimer::Type::BAR);
    // Together with the change rate below, the bar grows from its left edge in width only; its
    // height stays full.
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    scene->addChild(timer);
    frames(1);
    EXPECT_TRUE(renderer.getRecords().empty()); // 0 % draws nothing
    struct Case {
        float percent;
        float width;
    };
    // The last case goes past the end: 150 % must clamp to the full width of 100.
    for (const Case c : {Case{25, 25}, Case{100, 100}, Case{150, 100}}) {
        timer->setPercentage(c.percent);
        frames(1);
        ASSERT_EQ(renderer.getRecords().size(), 1u);
        const Rect bounds = renderer.getRecords()[0].bounds;
        // Bounds are in frame pixels, and the factor turns them back into design units. In a frame
        // 384 pixels wide, a 25-unit bar would measure 12.5 and come out as 25 again.
        EXPECT_NEAR(bounds.size.width * 768.0f / director->getFrameSize().width, c.width, 0.5f) << c.percent;
    }
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setMidpoint(Vec2(0.5f, 0.5f));
    timer->setPercentage(25); // a quarter sweep from 12 o'clock covers the top-right quarter
    frames(1);
    ASSERT_EQ(renderer.getRecords().size(), 1u);
    const Rect quarter = renderer.getRecords()[0].bounds;
    // The slice reaches from the centre to the right edge, half of the picture's 100.
    EXPECT_NEAR(quarter.size.width * 768.0f / director->getFrameSize().width, 50, 0.5f);
}
