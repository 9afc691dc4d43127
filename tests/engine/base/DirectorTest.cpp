#include "support/EngineFixture.h"
#include "support/LoggingScene.h"

#include "engine/actions/MoveTo.h"
#include "engine/base/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class DirectorTest : public testing::EngineFixture {
protected:
    std::vector<std::string> log; // outlives the director, which the fixture destroys in TearDown
};

TEST_F(DirectorTest, NoBorderPolicyCoversTheFrameAndCropsTheOverflow) {
    struct Case {
        Size frame;
        Size visible;
        Vec2 origin;
    };
    const Case cases[] = {
        {{768, 1136}, {768, 1136}, {0, 0}},
        {{1080, 1920}, {1080.0f * 1136.0f / 1920.0f, 1136}, {(768 - 1080.0f * 1136.0f / 1920.0f) / 2, 0}},
        {{1080, 2400}, {1080.0f * 1136.0f / 2400.0f, 1136}, {(768 - 1080.0f * 1136.0f / 2400.0f) / 2, 0}},
        {{1536, 2048}, {768, 2048.0f * 768.0f / 1536.0f}, {0, (1136 - 1024.0f) / 2}},
    };
    for (const Case& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(768, 1136, ResolutionPolicy::NoBorder);
        const Size visible = director->getVisibleSize();
        EXPECT_NEAR(visible.width, c.visible.width, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(visible.height, c.visible.height, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(director->getVisibleOrigin().x, c.origin.x, 0.01f);
        EXPECT_NEAR(director->getVisibleOrigin().y, c.origin.y, 0.01f);
        EXPECT_EQ(director->getSafeAreaRect(), Rect(director->getVisibleOrigin(), visible));
        // The visible corners land on the frame's corners.
        const Vec2 topLeft = director->convertFrameToDesign({0, 0});
        EXPECT_NEAR(topLeft.x, c.origin.x, 0.05f);
        EXPECT_NEAR(topLeft.y, c.origin.y + visible.height, 0.05f);
        const Vec2 bottomRight = director->convertFrameToDesign({c.frame.width, c.frame.height});
        EXPECT_NEAR(bottomRight.x, c.origin.x + visible.width, 0.05f);
        EXPECT_NEAR(bottomRight.y, c.origin.y, 0.05f);
    }
}

TEST_F(DirectorTest, OtherPoliciesShowTheWholeDesignAreaWithBarsOrStretched) {
    director->setFrameSize({1080, 1920});
    director->setDesignResolutionSize(768, 1136, ResolutionPolicy::ShowAll);
    EXPECT_EQ(director->getVisibleSize(), Size(768, 1136));
    const float s = 1080.0f / 768.0f;
    const float bar = (1920.0f - 1136.0f * s) / 2.0f;
    const Vec2 top = director->convertFrameToDesign({0, bar});
    EXPECT_NEAR(top.x, 0.0f, 0.05f);
    EXPECT_NEAR(top.y, 1136.0f, 0.05f) << "the design area's top edge sits below the top bar";
    director->setDesignResolutionSize(768, 1136, ResolutionPolicy::ExactFit);
    const Vec2 corner = director->convertFrameToDesign({1080, 0});
    EXPECT_NEAR(corner.x, 768.0f, 0.05f);
    EXPECT_NEAR(corner.y, 1136.0f, 0.05f);
}

TEST_F(DirectorTest, SafeAreaCanBeSetForNotchedDevicesUntilTheFrameChanges) {
    director->setFrameSize({1080, 2400});
    const Rect notched(0, 40, 1080, 2300);
    director->setSafeAreaRect(notched);
    EXPECT_EQ(director->getSafeAreaRect(), notched);
    director->setDesignResolutionSize(768, 1136, ResolutionPolicy::NoBorder);
    EXPECT_EQ(director->getSafeAreaRect(), notched);
    director->setFrameSize({1080, 1920});
    EXPECT_EQ(director->getSafeAreaRect(), Rect(director->getVisibleOrigin(), director->getVisibleSize()));
}

TEST_F(DirectorTest, OutsideThePortraitShapesTheSafeAreaIsACentredColumnAndTheFrameShowsMoreAroundIt) {
    struct Case {
        Size frame;
        Rect safe;     // in design units
        Size visible;  // the whole frame, in design units
    };
    const float tall = 1080.0f * 21.0f / 9.0f; // the tallest column a 1080 wide frame keeps
    const Case cases[] = {
        // A phone inside the range: the safe area is the whole frame, as without shapes.
        {{1170, 2532}, {(768 - 1170.0f * 1136 / 2532) / 2, 0, 1170.0f * 1136 / 2532, 1136}, {1170.0f * 1136 / 2532, 1136}},
        // A 3:4 tablet is the widest shape: still the whole frame.
        {{768, 1024}, {0, 56, 768, 1024}, {768, 1024}},
        // A landscape window: a 3:4 column of 675 x 900 pixels in the middle; the design covers the column.
        {{1600, 900}, {0, 56, 768, 1024}, {1600 * 768 / 675.0f, 1024}},
        // Taller than 9:21: the column is 9:21 and the frame shows more above and below it.
        {{1080, 3000}, {(768 - 1080 * 1136 / tall) / 2, 0, 1080 * 1136 / tall, 1136}, {1080 * 1136 / tall, 3000 * 1136 / tall}},
    };
    director->setSafeAreaShapes(9.0f / 21.0f, 3.0f / 4.0f);
    for (const Case& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(768, 1136, ResolutionPolicy::NoBorder);
        const std::string at = std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height));
        const Rect safe = director->getSafeAreaRect();
        EXPECT_NEAR(safe.getMinX(), c.safe.getMinX(), 0.05f) << at;
        EXPECT_NEAR(safe.getMinY(), c.safe.getMinY(), 0.05f) << at;
        EXPECT_NEAR(safe.size.width, c.safe.size.width, 0.05f) << at;
        EXPECT_NEAR(safe.size.height, c.safe.size.height, 0.05f) << at;
        EXPECT_NEAR(director->getVisibleSize().width, c.visible.width, 0.05f) << at;
        EXPECT_NEAR(director->getVisibleSize().height, c.visible.height, 0.05f) << at;
        // The frame's corners still land on the visible rectangle's: the picture covers the frame.
        const Vec2 corner = director->convertFrameToDesign({0, c.frame.height});
        EXPECT_NEAR(corner.x, director->getVisibleOrigin().x, 0.05f) << at;
        EXPECT_NEAR(corner.y, director->getVisibleOrigin().y, 0.05f) << at;
    }
}

TEST_F(DirectorTest, FrameInsetsStayOutOfTheSafeAreaAtEveryFrameSize) {
    director->setSafeAreaShapes(9.0f / 21.0f, 3.0f / 4.0f);
    director->setDesignResolutionSize(768, 1136, ResolutionPolicy::NoBorder);
    // A notch of 141 pixels and a home bar of 102 (47 and 34 CSS pixels at a ratio of 3).
    director->setFrameInsets({141, 0, 102, 0});
    director->setFrameSize({1170, 2532});
    const float perUnit = 2532.0f / 1136;
    Rect safe = director->getSafeAreaRect();
    EXPECT_NEAR(safe.getMinY(), 102 / perUnit, 0.05f);
    EXPECT_NEAR(safe.getMaxY(), 1136 - 141 / perUnit, 0.05f);
    EXPECT_NEAR(safe.size.width, director->getVisibleSize().width, 0.05f);
    // Turned: the side insets fall outside the 3:4 column and leave it whole; the top one still counts.
    director->setFrameInsets({60, 141, 0, 141});
    director->setFrameSize({2532, 1170});
    safe = director->getSafeAreaRect();
    const float column = 1170 * 0.75f, scale = 1170 / 1024.0f;
    EXPECT_NEAR(safe.size.width, column / scale, 0.05f);
    EXPECT_NEAR(safe.getMaxY(), 56 + 1024 - 60 / scale, 0.05f);
    EXPECT_NEAR(safe.getMinY(), 56, 0.05f);
    // Insets that would leave nothing are ignored.
    director->setFrameInsets({2000, 0, 2000, 0});
    EXPECT_NEAR(director->getSafeAreaRect().size.height, 1024, 0.05f);
}

TEST_F(DirectorTest, ReplacingWithoutTransitionExitsTheOldSceneAndReleasesIt) {
    director->replaceScene(testing::LoggingScene::create("a", &log));
    frames(1);
    director->replaceScene(testing::LoggingScene::create("b", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a entered"})) << "replacement waits for the frame";
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a entered", "a exit", "a cleanup", "a destroyed", "b enter",
                                             "b entered"}));
}

TEST_F(DirectorTest, EndExitsTheSceneAndStopsFrames) {
    director->replaceScene(testing::LoggingScene::create("a", &log));
    frames(1);
    director->end();
    EXPECT_TRUE(director->isEnding());
    frames(1);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log.back(), "a destroyed");
    const auto framesBefore = director->getTotalFrames();
    frames(5);
    EXPECT_EQ(director->getTotalFrames(), framesBefore);
}

TEST_F(DirectorTest, PauseHoldsActionsWhileFramesStillDraw) {
    NullRenderer renderer;
    director->setRenderer(&renderer);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveTo::create(1.0f, {60, 0}));
    frames(30);
    director->pause();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(renderer.getFrameCount(), 60u) << "paused frames still draw";
    director->resume();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    director->setRenderer(nullptr);
}

TEST_F(DirectorTest, StepsAskedForFromInsideAFrameAreIgnored) {
    director->getScheduler()->schedule(
        [this](float) {
            director->step(1.0f);
            director->advanceTime(5.0);
        },
        this, 0.0f, 0, 0.0f, false, "nested");
    frames(2);
    EXPECT_EQ(director->getTotalFrames(), 2u);
    EXPECT_NEAR(director->getTotalTime(), 2.0 / 60.0, 1e-6);
}

TEST_F(DirectorTest, PurgeCallsEveryRegisteredCachePurgerUntilRemoved) {
    int purged = 0;
    const int id = director->addCachePurger([&] { ++purged; });
    director->addCachePurger([&] { purged += 10; });
    director->purgeCachedData();
    director->removeCachePurger(id);
    director->purgeCachedData();
    EXPECT_EQ(purged, 21);
}

TEST_F(DirectorTest, ColourLayerDrawsOneQuadOverTheFrameInItsColour) {
    NullRenderer renderer;
    renderer.setRecording(true);
    director->setRenderer(&renderer);
    director->setFrameSize({1080, 1920});
    scene->addChild(LayerColor::create(Color4B(10, 20, 30, 255)));
    frames(1);
    ASSERT_EQ(renderer.getRecords().size(), 1u);
    const auto& quad = renderer.getRecords()[0];
    EXPECT_EQ(quad.firstColor, Color4B(10, 20, 30, 255));
    // The design area is wider than the visible part: the quad overflows the frame on both sides equally.
    EXPECT_NEAR(quad.bounds.getMidX(), 540.0f, 0.5f);
    EXPECT_NEAR(quad.bounds.getMinY(), 0.0f, 0.5f);
    EXPECT_NEAR(quad.bounds.getMaxY(), 1920.0f, 0.5f);
    director->setRenderer(nullptr);
}

} // namespace
} // namespace engine
