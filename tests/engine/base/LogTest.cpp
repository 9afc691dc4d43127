#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

TEST(LogTest, TheTerminalShowsWarningsAndErrorsUnlessVerbose) {
    struct Case {
        LogLevel terminal;
        const char* expected;
    };
    const Case cases[] = {
        {LogLevel::Warning, "[engine] error: e 1\n[engine] warning: w 2\n"},
        {LogLevel::Debug, "[engine] error: e 1\n[engine] warning: w 2\n[engine] cache rewardedAd again\n"
                          "[engine] string-->A\n"},
    };
    for (const Case& c : cases) {
        Log::setTerminalLevel(c.terminal);
        ::testing::internal::CaptureStderr();
        logError("e %d", 1);
        logWarning("w %d", 2);
        log("cache %s again", "rewardedAd");
        logDebug("string-->%s\n", "A"); // a caller's newline is not doubled
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    }
    Log::setTerminalLevel(LogLevel::Warning);
}

TEST(LogTest, TheLogFileKeepsEveryLineAndRotatesWithinItsBound) {
    const auto dir = std::filesystem::temp_directory_path() / "lexavo_log_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "lexavo.log").string();
    ASSERT_TRUE(Log::setFile(path, 200));
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 40; ++i)
        logDebug("line %02d of the game's commentary", i);
    ::testing::internal::GetCapturedStderr();
    Log::setFile("");
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string current = read(path), older = read(path + ".1");
    EXPECT_LE(current.size(), 240u);
    EXPECT_LE(older.size(), 240u);
    EXPECT_NE(current.find("debug line 39 of the game's commentary\n"), std::string::npos);
    EXPECT_NE((older + current).find("debug line 33"), std::string::npos) << "the rotated file holds the lines before";
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));

    // A file already past its bound at start is rotated before anything is added.
    ASSERT_TRUE(Log::setFile(path, 10));
    log("after restart");
    Log::setFile("");
    EXPECT_EQ(read(path), "info after restart\n");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
