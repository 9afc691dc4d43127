#include "support/EngineFixture.h"
#include "support/LoggingScene.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionMoveInL.h"
#include "engine/scene/TransitionMoveInR.h"
#include "engine/scene/TransitionSlideInL.h"
#include "engine/scene/TransitionSlideInR.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class TransitionTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        testing::EngineFixture::SetUp();
        oldScene = testing::LoggingScene::create("old", &log);
        director->replaceScene(oldScene);
        frames(1);
        log.clear();
    }
    std::vector<std::string> log;
    Scene* oldScene = nullptr;
};

struct TransitionCase {
    const char* name;
    std::function<Scene*(float, Scene*)> make;
    float duration;
    float inStartX; // incoming scene's x at the start, in widths
    float outEndX;  // outgoing scene's x at the end, in widths
};

const TransitionCase TRANSITIONS[] = {
    {"slide in from the left", [](float d, Scene* s) { return TransitionSlideInL::create(d, s); }, 0.2f, -1, 1},
    {"slide in from the right", [](float d, Scene* s) { return TransitionSlideInR::create(d, s); }, 0.4f, 1, -1},
    {"move in from the left", [](float d, Scene* s) { return TransitionMoveInL::create(d, s); }, 0.5f, -1, 0},
    {"move in from the right", [](float d, Scene* s) { return TransitionMoveInR::create(d, s); }, 0.5f, 1, 0},
};

TEST_F(TransitionTest, EachKindMovesTheScenesOverItsDurationAndHandsOverAtTheEnd) {
    for (const TransitionCase& c : TRANSITIONS) for (const bool wide : {false, true}) {
        SetUp();
        if (wide) {
            // A landscape window shows more than the design's width: a scene comes in from beyond its edge.
            director->setSafeAreaShapes(0.0f, 0.75f);
            director->setFrameSize({1600, 900});
            director->setDesignResolutionSize(768, 1136, ResolutionPolicy::NoBorder);
            ASSERT_GT(director->getVisibleSize().width, 1.5f * director->getWinSize().width);
        }
        const float width = std::max(director->getWinSize().width, director->getVisibleSize().width);
        Scene* incoming = testing::LoggingScene::create("new", &log);
        director->replaceScene(c.make(c.duration, incoming));
        frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"new enter"})) << c.name << ": the new scene enters at the start";
        EXPECT_TRUE(director->isInTransition()) << c.name;
        EXPECT_NEAR(incoming->getPositionX(), c.inStartX * width, 0.5f) << c.name;

        const int total = static_cast<int>(c.duration * 60.0f + 0.5f);
        frames(total / 2);
        EXPECT_NEAR(incoming->getPositionX(), c.inStartX * width * 0.5f, 0.5f) << c.name << " halfway";
        EXPECT_NEAR(oldScene->getPositionX(), c.outEndX * width * 0.5f, 0.5f) << c.name << " halfway";
        frames(total - total / 2 - 1);
        EXPECT_TRUE(director->isInTransition()) << c.name << " one frame before the end";
        frames(1);
        EXPECT_FALSE(director->isInTransition()) << c.name;
        EXPECT_EQ(director->getRunningScene(), incoming) << c.name;
        EXPECT_EQ(incoming->getPosition(), Vec2::ZERO) << c.name;
        EXPECT_EQ(log,
                  (std::vector<std::string>{"new enter", "old exit", "old cleanup", "old destroyed", "new entered"}))
            << c.name;
    }
}

TEST_F(TransitionTest, BothScenesDrawWhileTheTransitionPlays) {
    NullRenderer renderer;
    renderer.setRecording(true);
    director->setRenderer(&renderer);
    oldScene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    Scene* incoming = Scene::create();
    incoming->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    director->replaceScene(TransitionMoveInR::create(0.5f, incoming));
    frames(10);
    ASSERT_EQ(renderer.getRecords().size(), 2u);
    EXPECT_EQ(renderer.getRecords()[0].firstColor.r, 255) << "the outgoing scene draws below";
    EXPECT_EQ(renderer.getRecords()[1].firstColor.b, 255) << "the incoming scene draws on top";
    frames(30);
    ASSERT_EQ(renderer.getRecords().size(), 1u);
    EXPECT_EQ(renderer.getRecords()[0].firstColor.b, 255);
    director->setRenderer(nullptr);
}

TEST_F(TransitionTest, InputIsDroppedWhileTheTransitionPlays) {
    Scene* incoming = Scene::create();
    Node* button = Node::create();
    button->setContentSize(director->getWinSize());
    incoming->addChild(button);
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    director->replaceScene(TransitionSlideInR::create(0.4f, incoming));
    frames(1);
    director->injectTap({100, 100});
    frames(10);
    EXPECT_EQ(touches, 0);
    frames(20);
    director->injectTap({100, 100});
    frames(1);
    EXPECT_EQ(touches, 1);
}

TEST_F(TransitionTest, AFingerDownWhenATransitionStartsIsCancelled) {
    std::vector<std::string> heard;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return heard.push_back("began"), true; };
    listener->onTouchEnded = [&](Touch*, Event*) { heard.push_back("ended"); };
    listener->onTouchCancelled = [&](Touch*, Event*) { heard.push_back("cancelled"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, oldScene);
    director->injectTouch(TouchPhase::Began, 0, {5, 5});
    frames(1);
    director->replaceScene(TransitionMoveInL::create(0.5f, Scene::create()));
    frames(1);
    director->injectTouch(TouchPhase::Ended, 0, {5, 5});
    frames(40);
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(TransitionTest, NodesAddedToTheRunningSceneDuringATransitionLandOnTheIncomingScene) {
    Scene* incoming = Scene::create();
    director->replaceScene(TransitionSlideInR::create(0.4f, incoming));
    frames(3);
    Node* toast = Node::create();
    director->getRunningScene()->addChild(toast, 5, 42);
    EXPECT_EQ(toast->getParent(), incoming);
    EXPECT_EQ(toast->getTag(), 42);
    EXPECT_TRUE(toast->isRunning());
    frames(30);
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_EQ(incoming->getChildByTag(42), toast);
}

TEST_F(TransitionTest, ANewReplacementCutsTheRunningTransitionShort) {
    Scene* first = testing::LoggingScene::create("first", &log);
    director->replaceScene(TransitionMoveInR::create(0.5f, first));
    frames(5);
    Scene* second = testing::LoggingScene::create("second", &log);
    director->replaceScene(second);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"first enter", "old exit", "old cleanup", "old destroyed", "first entered",
                                             "first exit", "first cleanup", "first destroyed", "second enter",
                                             "second entered"}));
}

TEST_F(TransitionTest, EndingMidTransitionExitsBothScenes) {
    director->replaceScene(TransitionSlideInL::create(0.5f, testing::LoggingScene::create("new", &log)));
    frames(5);
    director->end();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"new enter", "old exit", "old cleanup", "old destroyed", "new exit",
                                             "new cleanup", "new destroyed"}));
}

} // namespace
} // namespace engine
