/*
 * Feeds known frame times to the statistics and compares the count, the slowest frame and the 99th
 * percentile, then checks the summary text and the flag that asks for it. The spikes sit at
 * scattered places, so the results can't depend on the order of arrival.
 */
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(FrameStats, SlowestAndNinetyNinthPercentileByNearestRank) {
    struct Case {
        std::vector<double> frames;
        double slowest, p99;
    };
    std::vector<double> hundred(100, 16.0);
    // Nearest rank takes the 99th smallest of 100, still 16; only the 100th is the hitch.
    hundred[17] = 40.0; // one hitch in a hundred is the slowest but not the 99th percentile
    std::vector<double> twoHundred(200, 16.0);
    twoHundred[3] = 50.0;
    twoHundred[80] = 40.0;
    twoHundred[150] = 30.0; // the third slowest of two hundred is
    // Of 200 frames rank 198 counts: 197 are 16 ms, so it falls on 30. No frames at all give
    // zeros.
    const std::vector<Case> cases = {
        {{}, 0.0, 0.0}, {{12.5}, 12.5, 12.5}, {hundred, 40.0, 16.0}, {twoHundred, 50.0, 30.0}};
    for (const Case& c : cases) {
        FrameStats stats;
        for (double ms : c.frames)
            stats.add(ms);
        EXPECT_EQ(stats.count(), c.frames.size());
        EXPECT_DOUBLE_EQ(stats.slowest(), c.slowest) << c.frames.size() << " frames";
        EXPECT_DOUBLE_EQ(stats.percentile99(), c.p99) << c.frames.size() << " frames";
    }
    FrameStats one;
    one.add(16.666);
    // Times are rounded to two decimals, so 16.666 prints as 16.67.
    EXPECT_EQ(one.summary(), "frame-stats: 1 frames, slowest 16.67 ms, 99th percentile 16.67 ms");
}

TEST(FrameStats, TheFlagIsAnEngineOption) {
    const char* argv[] = {"lexavo", "--frame-stats", "--lang", "HINDI"};
    const RunnerOptions options = DesktopRunner::parseArguments(4, argv);
    EXPECT_TRUE(options.frameStats);
    EXPECT_EQ(options.appArguments, (std::vector<std::string>{"--lang", "HINDI"}));
}
