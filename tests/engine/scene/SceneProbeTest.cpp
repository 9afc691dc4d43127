/*
 * Checks the scene probe, which lists the nodes a scene would draw together with their boxes and
 * clips, and the ink rectangle of labels. The fixture sets the frame to half the design size, so
 * the conversion from design units to frame pixels shows in the numbers: lengths halve and y
 * flips. It also points the asset root at the project's assets, from which the label test loads
 * its font.
 */
#include "support/EngineFixture.h"

#include "engine/scene/SceneProbe.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

class SceneProbeTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
        // Half the design size: one frame pixel is two design units, and frame y runs down from the top.
        const Size design = director->getDesignResolutionSize();
        director->setFrameSize(Size(design.width / 2, design.height / 2));
    }

    // The zero anchor makes the rectangle's origin the node's bottom-left corner, in the parent's
    // space.
    Node* add(Node* parent, const Rect& rect, int z = 0) {
        Node* node = Node::create();
        node->setAnchorPoint(Vec2::ZERO);
        node->setPosition(rect.origin);
        node->setContentSize(rect.size);
        parent->addChild(node, z);
        return node;
    }

    std::vector<Node*> drawn(Node* root) {
        std::vector<Node*> out;
        for (const ProbedNode& probed : SceneProbe::collect(root))
            out.push_back(probed.node);
        return out;
    }
};

TEST_F(SceneProbeTest, ListsWhatDrawsInDrawingOrder) {
    Node* root = add(scene, {0, 0, 100, 100});
    Node* above = add(root, {0, 0, 10, 10}, 1);
    Node* below = add(root, {0, 0, 10, 10}, -1);
    Node* hidden = add(root, {0, 0, 10, 10}, 2);
    Node* underHidden = add(hidden, {0, 0, 10, 10});
    Node* clear = add(root, {0, 0, 10, 10}, 3);
    Node* underClear = add(clear, {0, 0, 10, 10});
    hidden->setVisible(false);
    clear->setOpacity(0);
    const std::vector<Node*> order = drawn(root);
    // A negative z puts a child before its parent. The node with opacity 0 is left out, but its
    // child is listed, because opacity does not cascade unless enabled.
    EXPECT_EQ(order, (std::vector<Node*>{below, root, above, underClear}));
    EXPECT_EQ(std::count(order.begin(), order.end(), underHidden), 0) << "a hidden parent hides its subtree";
}

TEST_F(SceneProbeTest, BoxesAreInFramePixelsAndClippedByTheirContainers) {
    const float designHeight = director->getDesignResolutionSize().height;
    auto* clip = Layout::create();
    clip->setPosition(Vec2(100, 100));
    clip->setContentSize(Size(200, 200));
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    Node* inside = add(clip, {20, 40, 60, 20});
    Node* across = add(clip, {150, 0, 100, 20});
    Node* outside = add(clip, {400, 0, 10, 10});
    const std::vector<ProbedNode> probed = SceneProbe::collect(scene);
    // Returns a pointer into the probed list, or null for a node the probe left out, so the
    // pointer is good as long as that list is unchanged.
    auto find = [&](const Node* node) -> const ProbedNode* {
        for (const ProbedNode& p : probed)
            if (p.node == node) return &p;
        return nullptr;
    };
    ASSERT_NE(find(inside), nullptr);
    const Rect box = find(inside)->box;
    // The left edge is at 100 + 20 = 120 design units, which is 60 pixels. The top edge is at 100
    // + 40 + 20 = 160 units from the bottom, hence the 160 in the next check.
    EXPECT_FLOAT_EQ(box.origin.x, 60.0f);
    EXPECT_FLOAT_EQ(box.origin.y, (designHeight - 160.0f) / 2) << "y runs down from the frame's top";
    EXPECT_FLOAT_EQ(box.size.width, 30.0f);
    EXPECT_FLOAT_EQ(box.size.height, 10.0f);
    ASSERT_NE(find(across), nullptr);
    // The box is reported uncut with its clip beside it. In pixels the node runs from 125 to 175
    // and the container ends at (100 + 200) / 2 = 150.
    const Rect seen = SceneProbe::intersect(find(across)->box, find(across)->clip);
    EXPECT_FLOAT_EQ(seen.getMaxX(), 150.0f) << "cut at the container's right edge";
    // This node starts at x = 500 in design units, past the container's right edge at 300, so
    // nothing of it remains to list.
    EXPECT_EQ(find(outside), nullptr) << "clipped away entirely";
}

TEST_F(SceneProbeTest, InkRectCoversTheLettersOnly) {
    Label* label = Label::createWithTTF("  HI  ", "fonts/FUTURAXK_0.TTF", 40);
    ASSERT_NE(label, nullptr);
    const Rect ink = label->getInkRect();
    const Size content = label->getContentSize();
    EXPECT_GT(ink.size.width, 10.0f);
    EXPECT_LT(ink.size.width, content.width * 0.8f) << "the spaces carry no ink";
    EXPECT_GT(ink.origin.x, 5.0f);
    EXPECT_GE(ink.origin.y, -1.0f);
    EXPECT_LE(ink.getMaxY(), content.height + 1.0f);
    label->enableOutline(Color4B::BLACK, 4);
    // An outline of 4 on both sides should add about 8 to the width; asking for more than 6 leaves
    // room for rounding of the glyph edges.
    EXPECT_GT(label->getInkRect().size.width, ink.size.width + 6.0f) << "the outline is ink too";
    label->setString("   ");
    // Without any visible glyph there is no extent to report, so the result is the zero rectangle.
    EXPECT_EQ(label->getInkRect(), Rect::ZERO);
}

} // namespace
} // namespace engine
