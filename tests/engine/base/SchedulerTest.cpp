#include "support/EngineFixture.h"

#include "engine/base/Scheduler.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

class SchedulerTest : public testing::EngineFixture {
protected:
    Scheduler* scheduler() { return director->getScheduler(); }
    // Frame index (1-based) at which each call happened.
    std::vector<uint64_t> calls;
    void record(float) { calls.push_back(director->getTotalFrames()); }
    int owner = 0; // any address serves as a timer's target
};

TEST_F(SchedulerTest, OneShotFiresOnceAtExactlyItsDelay) {
    scheduler()->schedule([this](float dt) { record(dt); }, &owner, 0.0f, 0, 0.5f, false, "once");
    frames(29);
    EXPECT_TRUE(calls.empty());
    frames(1);
    ASSERT_EQ(calls, std::vector<uint64_t>{30});
    frames(60);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(scheduler()->isScheduled("once", &owner));
}

TEST_F(SchedulerTest, ArmingAPendingKeyReplacesItWithAFreshDelay) {
    std::vector<std::string> fired;
    auto arm = [&](const std::string& what) {
        scheduler()->schedule([&fired, what](float) { fired.push_back(what); }, &owner, 0.0f, 0, 6.0f, false, "once");
    };
    arm("first");
    frames(180); // 3 s
    arm("second");
    frames(359); // 8.98 s: the first would have fired at 6 s
    EXPECT_TRUE(fired.empty());
    frames(1); // 9 s
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
    frames(600);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, TimerArmedByAnUpdateCountsFromTheEndOfThatFrame) {
    int other = 0;
    bool armed = false;
    scheduler()->scheduleUpdate(&other, 0, false, [&](float) {
        if (armed) return;
        armed = true; // at frame 1, time 1/60
        scheduler()->schedule([this](float dt) { record(dt); }, &owner, 0.0f, 0, 0.5f, false, "later");
    });
    frames(30);
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, std::vector<uint64_t>{31});
}

TEST_F(SchedulerTest, CallbackMayReArmItsOwnKey) {
    int fired = 0;
    std::function<void(float)> retry = [&](float) {
        ++fired;
        if (fired < 3) scheduler()->schedule(retry, &owner, 0.0f, 0, 1.0f, false, "once");
    };
    scheduler()->schedule(retry, &owner, 0.0f, 0, 1.0f, false, "once");
    frames(60 * 5);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(scheduler()->isScheduled("once", &owner));
}

TEST_F(SchedulerTest, RepeatingTimerHonoursIntervalRepeatAndDelay) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<uint64_t> frames;
    };
    const Case cases[] = {
        {0.5f, 2, 0.0f, {30, 60, 90}}, // three calls, one per interval
        {0.5f, 1, 1.0f, {60, 90}},     // first after the delay, then per interval
        {0.0f, 2, 0.0f, {1, 2, 3}},    // interval 0: every frame
        {0.25f, Scheduler::REPEAT_FOREVER, 0.0f, {15, 30, 45, 60, 75, 90, 105, 120}},
    };
    for (const Case& c : cases) {
        SetUp();
        calls.clear();
        scheduler()->schedule([this](float dt) { record(dt); }, &owner, c.interval, c.repeat, c.delay, false, "t");
        frames(120);
        EXPECT_EQ(calls, c.frames) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
    }
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimersWithoutAdvancing) {
    scheduler()->schedule([this](float dt) { record(dt); }, &owner, 0.0f, 0, 0.5f, true, "once");
    frames(60);
    EXPECT_TRUE(calls.empty());
    scheduler()->resumeTarget(&owner);
    frames(29);
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAndRemovalDuringTheFrameIsSafe) {
    std::vector<std::string> order;
    int a = 0, b = 0, c = 0;
    scheduler()->scheduleUpdate(&a, 5, false, [&](float) { order.push_back("a"); });
    scheduler()->scheduleUpdate(&b, -1, false, [&](float) {
        order.push_back("b");
        scheduler()->unscheduleUpdate(&c); // c has not run yet this frame
        scheduler()->unscheduleUpdate(&b);
    });
    scheduler()->scheduleUpdate(&c, 5, false, [&](float) { order.push_back("c"); });
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "a"}));
}

TEST_F(SchedulerTest, FunctionsPostedFromOtherThreadsRunOnTheNextFrame) {
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            scheduler()->performFunctionInMainThread([&ran] { ++ran; });
    });
    worker.join();
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 100);
}

TEST_F(SchedulerTest, NodeTimersWaitUntilTheNodeRunsAndDieWithItsCleanup) {
    RefPtr<Node> node = Node::create();
    node->scheduleOnce([this](float dt) { record(dt); }, 0.1f, "later");
    frames(30);
    EXPECT_TRUE(calls.empty()) << "not in the running scene yet";
    scene->addChild(node.get());
    frames(6);
    EXPECT_EQ(calls.size(), 1u);

    node->schedule([this](float dt) { record(dt); }, 0.1f, "tick");
    frames(12);
    EXPECT_EQ(calls.size(), 3u);
    node->removeFromParent();
    frames(60);
    EXPECT_EQ(calls.size(), 3u);

    // A node destroyed without cleanup takes its timers with it.
    RefPtr<Node> doomed = Node::create();
    scene->addChild(doomed.get());
    doomed->scheduleOnce([this](float dt) { record(dt); }, 0.1f, "never");
    doomed->removeFromParentAndCleanup(false);
    doomed.reset();
    frames(60);
    EXPECT_EQ(calls.size(), 3u);
}

} // namespace
} // namespace engine
