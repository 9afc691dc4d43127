#include "support/EngineFixture.h"

#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// A node that shows a percentage, as progress bars do.
class Gauge : public Node, public ProgressTarget {
public:
    static Gauge* create() {
        auto* g = new Gauge();
        g->autorelease();
        return g;
    }
    void setPercentage(float p) override { m_percentage = p; }
    float getPercentage() const override { return m_percentage; }

private:
    float m_percentage = 0.0f;
};

class IntervalActionTest : public testing::EngineFixture {
protected:
    Gauge* addNode() {
        Gauge* node = Gauge::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(IntervalActionTest, HalfSecondMoveEndsOnExactlyTheFrameThatCompletesHalfASecond) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.5f, {100, 0}));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    frames(14);
    EXPECT_LT(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(director->getTotalTime(), 0.5, 1e-6);
}

TEST_F(IntervalActionTest, EachActionReachesItsMidpointAndItsEnd) {
    struct Case {
        const char* what;
        std::function<void(Gauge*)> prepare;
        std::function<Action*()> make;
        std::function<float(Gauge*)> read;
        float atHalf;
        float atEnd;
    };
    auto x = [](Gauge* n) { return n->getPositionX(); };
    auto y = [](Gauge* n) { return n->getPositionY(); };
    auto none = [](Gauge*) {};
    const Case cases[] = {
        {"move to", none,
         [] {
             return MoveTo::create(1, {100, 0});
         },
         x, 50, 100},
        {"move by", [](Gauge* n) { n->setPosition(10, 0); },
         [] {
             return MoveBy::create(1, {100, 0});
         },
         x, 60, 110},
        {"scale to", none, [] { return ScaleTo::create(1, 3.0f); }, [](Gauge* n) { return n->getScaleY(); }, 2, 3},
        {"scale by", [](Gauge* n) { n->setScale(1.5f); }, [] { return ScaleBy::create(1, 2.0f); },
         [](Gauge* n) { return n->getScaleX(); }, 2.25f, 3},
        {"fade out", none, [] { return FadeOut::create(1); }, [](Gauge* n) { return float(n->getOpacity()); }, 128, 0},
        {"fade in", [](Gauge* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
         [](Gauge* n) { return float(n->getOpacity()); }, 128, 255},
        {"fade to", none, [] { return FadeTo::create(1, 55); }, [](Gauge* n) { return float(n->getOpacity()); }, 155,
         55},
        {"tint to", none, [] { return TintTo::create(1, 0, 100, 255); },
         [](Gauge* n) { return float(n->getColor().r); }, 128, 0},
        {"rotate by", none, [] { return RotateBy::create(1, 90); }, [](Gauge* n) { return n->getRotation(); }, 45, 90},
        {"rotate to the short way", [](Gauge* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 10); },
         [](Gauge* n) { return n->getRotation(); }, 360, 370},
        {"rotate about the vertical axis", none, [] { return RotateBy::createAboutVerticalAxis(1, 45); },
         [](Gauge* n) { return n->getRotationY(); }, 22.5f, 45},
        {"jump by: top of the first hop", none,
         [] {
             return JumpBy::create(1, {100, 0}, 50, 2);
         },
         y, 0, 0},
        {"jump to", none,
         [] {
             return JumpTo::create(1, {100, 20}, 50, 1);
         },
         y, 60, 20},
        {"bezier to", none,
         [] {
             return BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}});
         },
         y, 75, 0},
        {"bezier by", [](Gauge* n) { n->setPosition(10, 10); },
         [] {
             return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}});
         },
         x, 60, 110},
        {"sine ease out", none,
         [] {
             return EaseSineOut::create(MoveTo::create(1, {100, 0}));
         },
         x, 70.71068f, 100},
        {"sine ease in", none,
         [] {
             return EaseSineIn::create(MoveTo::create(1, {100, 0}));
         },
         x, 29.28932f, 100},
        {"sine ease in-out", none,
         [] {
             return EaseSineInOut::create(MoveTo::create(1, {100, 0}));
         },
         x, 50, 100},
        {"elastic ease out", none,
         [] {
             return EaseElasticOut::create(MoveTo::create(1, {100, 0}), 0.3f);
         },
         x, 101.5625f, 100},
        {"progress to", [](Gauge* n) { n->setPercentage(20); }, [] { return ProgressTo::create(1, 100); },
         [](Gauge* n) { return n->getPercentage(); }, 60, 100},
        {"progress from-to", none, [] { return ProgressFromTo::create(1, 100, 0); },
         [](Gauge* n) { return n->getPercentage(); }, 50, 0},
    };
    for (const Case& c : cases) {
        Gauge* node = addNode();
        c.prepare(node);
        node->runAction(c.make());
        frames(30);
        EXPECT_NEAR(c.read(node), c.atHalf, 0.01f) << c.what << " at half time";
        frames(30);
        EXPECT_NEAR(c.read(node), c.atEnd, 0.01f) << c.what << " at the end";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.what;
    }
}

TEST_F(IntervalActionTest, JumpHopsRiseToTheirHeightBetweenLandings) {
    Node* node = addNode();
    node->runAction(JumpBy::create(1.0f, {100, 0}, 50, 2));
    frames(15);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3f);
    frames(15);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
}

TEST_F(IntervalActionTest, ParallelRelativeMovesAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 40}));
    node->runAction(BezierBy::create(1.0f, {{0, 0}, {0, 0}, {0, -10}}));
    frames(60);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({100, 30}, 1e-3f));
}

TEST_F(IntervalActionTest, LongFramesNeverOvershootTheEnd) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.5f, {100, 0}));
    director->step(2.0f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace engine
