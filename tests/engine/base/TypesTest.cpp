/*
 * Pins down the value types with hand-worked numbers: rectangle edges, the order in which
 * transforms compose, and colour conversion.
 */
#include "engine/base/Types.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TypesTest, RectEdgesContainmentAndUnion) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.getMaxX(), 40.0f);
    EXPECT_EQ(r.getMidY(), 40.0f);
    EXPECT_TRUE(r.containsPoint({10, 20})) << "edges count as inside";
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 30}));
    // Touching at the single corner (40, 60) already counts as intersecting.
    EXPECT_TRUE(r.intersectsRect({40, 60, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({41, 0, 5, 5}));
    EXPECT_EQ(r.unionWithRect({0, 0, 5, 5}), Rect(0, 0, 40, 60));
}

TEST(TypesTest, TransformsComposeInOrderAndInvert) {
    const AffineTransform scale = AffineTransform::scaling(2, 3);
    const AffineTransform move = AffineTransform::translation(5, -1);
    const Vec2 p(1, 1);
    // (1, 1) scales to (2, 3) and moves to (7, 2); the other order moves to (6, 0) and scales to
    // (12, 0).
    EXPECT_EQ((move * scale).apply(p), Vec2(7, 2)) << "scale first, then move";
    EXPECT_EQ((scale * move).apply(p), Vec2(12, 0));
    const AffineTransform t = move * scale;
    EXPECT_TRUE(t.inverse().apply(t.apply({3, -4})).fuzzyEquals({3, -4}, 1e-5f));
    EXPECT_EQ(AffineTransform::scaling(0, 1).inverse(), AffineTransform::IDENTITY) << "singular falls back";
    EXPECT_EQ(scale.applyToRect({0, 0, 1, 1}), Rect(0, 0, 2, 3));
}

TEST(TypesTest, ColourConversionsRoundAndClamp) {
    EXPECT_EQ(Color4F(Color4B(255, 0, 128, 255)).toColor4B(), Color4B(255, 0, 128, 255));
    // 1.5 clamps to 255, -0.2 to 0, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(Color4F(1.5f, -0.2f, 0.5f, 1.0f).toColor4B(), Color4B(255, 0, 128, 255));
    EXPECT_EQ(Color4B(Color3B::YELLOW, 7), Color4B(255, 255, 0, 7));
}

} // namespace
} // namespace engine
