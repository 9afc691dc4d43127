#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LogTest, FormatStringFollowsPrintfWhateverTheLength) {
    EXPECT_EQ(formatString("%s_Level_%d", "India", 12), "India_Level_12");
    EXPECT_EQ(formatString("resolution-->%f %f", 1920.0, 1136.5), "resolution-->1920.000000 1136.500000");
    EXPECT_EQ(formatString("%s", ""), "");
    const std::string long_text(10000, 'x');
    EXPECT_EQ(formatString("<%s>", long_text.c_str()), "<" + long_text + ">");
}

TEST(LogTest, LogWritesOnePrefixedLineToStandardError) {
    ::testing::internal::CaptureStderr();
    log("cache %s again", "rewardedAd");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[engine] cache rewardedAd again\n");
}

} // namespace
} // namespace engine
