/*
 * Checks the geometry of nodes: bounding boxes, conversion between node and world space, hit tests
 * and visibility through the tree. Coordinates have y pointing up, and positive rotation turns
 * clockwise. Bounding boxes are expressed in the parent's space, whereas hit tests take world
 * points, so tests that combine the two have to convert between them. Results that pass through
 * rotation are compared with a tolerance.
 */
#include "support/EngineFixture.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using NodeGeometryTest = testing::EngineFixture;

// Compares origin and size within 0.001, since sines and cosines leave small rounding errors; the
// label tells which table row failed.
void expectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-3f) << what;
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-3f) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f) << what;
}

TEST_F(NodeGeometryTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    // One row sets the node's anchor, scale and both rotations and gives the box to expect. In the
    // quarter turn about the bottom-left, a clockwise turn maps (x, y) to (y, -x), so the corner
    // (100, 0) goes to (0, -100) and (0, 40) to (40, 0): the box starts at (200, 200) and measures
    // 40 × 100. Turning 60 degrees about the vertical axis shrinks the width to 100 * cos 60 = 50,
    // centred on x = 200.
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation, rotationY;
        Rect expected;
    };
    // A 100 × 40 node placed at (200, 300).
    const Case cases[] = {
        {"bottom-left anchor", {0, 0}, 1, 1, 0, 0, {200, 300, 100, 40}},
        {"centred anchor", {0.5f, 0.5f}, 1, 1, 0, 0, {150, 280, 100, 40}},
        {"top-right anchor", {1, 1}, 1, 1, 0, 0, {100, 260, 100, 40}},
        {"scaled about the centre", {0.5f, 0.5f}, 2, 0.5f, 0, 0, {100, 290, 200, 20}},
        {"mirrored", {0.5f, 0.5f}, -1, 1, 0, 0, {150, 280, 100, 40}},
        {"quarter turn clockwise", {0.5f, 0.5f}, 1, 1, 90, 0, {180, 250, 40, 100}},
        {"quarter turn about the bottom-left", {0, 0}, 1, 1, 90, 0, {200, 200, 40, 100}},
        {"turned 60 degrees about the vertical axis", {0.5f, 0.5f}, 1, 1, 0, 60, {175, 280, 50, 40}},
        {"turned edge-on", {0.5f, 0.5f}, 1, 1, 0, 90, {200, 280, 0, 40}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize({100, 40});
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setRotationY(c.rotationY);
        expectRect(node->getBoundingBox(), c.expected, c.what);
    }
}

TEST_F(NodeGeometryTest, ConversionsBetweenNodeAndWorldSpaceAreInverse) {
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2.0f);
    outer->setRotation(90);
    scene->addChild(outer);
    Node* inner = Node::create();
    inner->setContentSize({20, 10});
    inner->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    inner->setPosition(10, 0);
    outer->addChild(inner);

    // inner's centre sits at (10, 0) in outer, which is (100, 50) + rotate90cw(2 * (10, 0)) = (100, 30) in the world.
    const Vec2 centre = inner->convertToWorldSpace({10, 5});
    EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 30.0f, 1e-3f);
    // The AR variants measure from the anchor point instead of the bottom-left corner, so zero
    // stands for the node's centre here.
    EXPECT_TRUE(inner->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals(centre, 1e-3f));
    const Vec2 back = inner->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 10.0f, 1e-3f);
    EXPECT_NEAR(back.y, 5.0f, 1e-3f);
    EXPECT_TRUE(inner->convertToNodeSpaceAR(centre).fuzzyEquals(Vec2::ZERO, 1e-3f));

    // The point lies outside the 20 × 10 node, so the round trip also shows that conversion does
    // not clamp to the content.
    const Vec2 anyPoint(37, -12);
    EXPECT_TRUE(inner->convertToNodeSpace(inner->convertToWorldSpace(anyPoint)).fuzzyEquals(anyPoint, 1e-3f));
}

TEST_F(NodeGeometryTest, HitTestFollowsTheDrawnShapeNotTheBoundingBox) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    scene->addChild(parent);
    Node* bar = Node::create();
    bar->setContentSize({100, 10});
    bar->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    bar->setRotation(45);
    parent->addChild(bar);
    EXPECT_TRUE(bar->containsWorldPoint({100, 100}));
    // The offset (30, -30) from the centre is about 42.4 along the bar, within its half length of
    // 50. The offset (30, 30) in the next check is as far across it, well beyond the half
    // thickness of 5.
    EXPECT_TRUE(bar->containsWorldPoint({130, 70})) << "along the turned bar (clockwise: right and down)";
    EXPECT_FALSE(bar->containsWorldPoint({130, 130})) << "inside the bounding box, outside the bar";
    // The box reaches (100 + 10) / 2 * 0.707, about 38.9, from the centre both ways, so (30, 30)
    // in the parent's space falls inside.
    EXPECT_TRUE(bar->getBoundingBox().containsPoint(parent->convertToNodeSpace({130, 130})));
    bar->setVisible(false);
    EXPECT_FALSE(bar->isVisibleInTree());
    bar->setVisible(true);
    parent->setVisible(false);
    EXPECT_FALSE(bar->isVisibleInTree());
}

TEST_F(NodeGeometryTest, IgnoringTheAnchorPlacesTheBottomLeftCornerAtThePosition) {
    Node* node = Node::create();
    node->setContentSize({50, 50});
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(10, 20);
    // If the anchor counted, the box would start at (10 - 25, 20 - 25) = (-15, -5).
    expectRect(node->getBoundingBox(), {10, 20, 50, 50}, "ignoring the anchor");
    EXPECT_EQ(scene->getBoundingBox(), Rect(Vec2::ZERO, director->getWinSize())) << "scenes ignore their anchor";
}

TEST_F(NodeGeometryTest, TransformFollowsEveryChangeOfItsParts) {
    Node* node = Node::create();
    node->setContentSize({10, 10});
    // Reading the box before the first change and after each later one would expose a transform
    // that was computed once and not refreshed by a setter.
    const Rect before = node->getBoundingBox();
    node->setPosition(5, 5);
    EXPECT_NE(node->getBoundingBox(), before);
    node->setContentSize({20, 10});
    EXPECT_EQ(node->getBoundingBox().size.width, 20.0f);
    node->setScaleX(3.0f);
    EXPECT_EQ(node->getBoundingBox().size.width, 60.0f);
    node->setScaleY(0.5f);
    EXPECT_EQ(node->getBoundingBox().size.height, 5.0f);
}

} // namespace
} // namespace engine
