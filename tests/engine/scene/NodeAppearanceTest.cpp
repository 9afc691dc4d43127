/*
 * Checks how the opacity and colour a node displays follow from its own values and those of its
 * parents, and what size and colour scenes and layers start with. Displayed values are derived:
 * setters on a parent change them for its descendants while the child's own values stay as they
 * were set.
 */
#include "support/EngineFixture.h"

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using NodeAppearanceTest = testing::EngineFixture;

TEST_F(NodeAppearanceTest, OpacityCascadesOnlyFromParentsThatEnableIt) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    parent->addChild(child);
    child->addChild(grandChild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "cascading is off by default";

    parent->setCascadeOpacityEnabled(true);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 255) << "the child itself does not cascade";
    child->setCascadeOpacityEnabled(true);
    // The grandchild's own opacity is 255, so it takes over the child's displayed 64 and not the
    // child's own 128.
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 64);

    parent->setOpacity(0);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 128) << "own opacity is kept";

    Node* late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0) << "children added later pick up the cascade";
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeAppearanceTest, ColourCascadesByChannelMultiplication) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setColor({255, 128, 0});
    parent->setCascadeColorEnabled(true);
    parent->setColor({128, 255, 255});
    // Red is 255 * 128 / 255 = 128, green 128 * 255 / 255 = 128, and blue stays 0 whatever the
    // parent has.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getColor(), Color3B(255, 128, 0));
}

TEST_F(NodeAppearanceTest, ScenesAndLayersCoverTheDesignAreaAndColourLayersTakeTheirColour) {
    EXPECT_EQ(scene->getContentSize(), Size(768, 1136));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(768, 1136));
    // The alpha of the colour ends up as the layer's opacity, the other three channels as its
    // colour.
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150));
    EXPECT_EQ(dim->getOpacity(), 150);
    EXPECT_EQ(dim->getColor(), Color3B::BLACK);
    LayerColor* band = LayerColor::create(Color4B(47, 52, 56, 255), 100, 20);
    EXPECT_EQ(band->getContentSize(), Size(100, 20));
    EXPECT_EQ(band->getColor(), Color3B(47, 52, 56));
}

} // namespace
} // namespace engine
