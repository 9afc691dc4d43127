/*
 * Checks that LineFile::append keeps a log readable after a torn write, refuses an unusable path
 * and moves a file past its size limit to a second one ending in ".1". Each test uses real files
 * in its own temporary directory and judges what is left there.
 */
#include "support/TempDir.h"

#include "engine/storage/LineFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LineFile, EveryLineStartsFreshEvenAfterATornOne) {
    testing::TempDir dir;
    const std::string path = dir.file("events.jsonl");
    ASSERT_TRUE(LineFile::append(path, R"({"name":"one"})"));
    std::ofstream(path, std::ios::app) << R"({"name":"Leve)"; // a crash in the middle of a line
    ASSERT_TRUE(LineFile::append(path, R"({"name":"two"})"));
    ASSERT_TRUE(LineFile::append(path, R"({"name":"three"})"));
    EXPECT_EQ(read(path), "{\"name\":\"one\"}\n{\"name\":\"Leve\n{\"name\":\"two\"}\n{\"name\":\"three\"}\n");
}

TEST(LineFile, APathThatIsNoFileIsRefused) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.file("a-directory"));
    EXPECT_FALSE(LineFile::append(dir.file("a-directory"), "x"));
    EXPECT_FALSE(LineFile::append(dir.file("missing/events.jsonl"), "x"));
}

TEST(LineFile, PastItsSizeTheFileIsRotatedAndTheTwoStaySmall) {
    testing::TempDir dir;
    const std::string path = dir.file("events.jsonl");
    std::ofstream(path) << std::string(5000, 'x'); // an old file far past the limit, without a line end
    const std::string line(90, 'e');
    // The 100 appends write 100 * 91 = 9100 bytes, enough for several rotations at a limit of
    // 1000. The 5000 old bytes first go to ".1", and a later rotation must replace them there, or
    // the size check on ".1" fails.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(LineFile::append(path, line, 1000));
    EXPECT_LE(std::filesystem::file_size(path), 1000u + line.size() + 1);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), 1000u + line.size() + 1);
    EXPECT_EQ(read(path).substr(0, line.size() + 1), line + "\n") << "a new file starts with a whole line";
}

} // namespace
} // namespace engine
