#include "support/TempDir.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = files->getAssetRoot();
        savedPaths = files->getSearchPaths();
    }
    void TearDown() override {
        files->setAssetRoot(savedRoot);
        files->setSearchPaths(savedPaths);
    }
    void put(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    testing::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    const std::string path = dir.file("AchievementsData.json");
    ASSERT_TRUE(files->writeStringToFile("first", path));
    ASSERT_TRUE(files->writeStringToFile("second, longer", path));
    EXPECT_EQ(files->getStringFromFile(path), "second, longer");
    const std::vector<uint8_t> bytes{0, 1, 2, 255, 0};
    ASSERT_TRUE(files->writeDataToFile(bytes, path));
    EXPECT_EQ(files->getDataFromFile(path), bytes);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(files->writeStringToFile("x", dir.file("missing-folder/file")));
}

TEST_F(FileUtilsTest, AWriteFaultIsToldOnceUntilTheFileIsWrittenAgain) {
    const std::string log = dir.file("run.log");
    ASSERT_TRUE(Log::setFile(log));
    const std::string blocked = dir.file("DailyEventsData.json");
    std::filesystem::create_directories(blocked); // a directory where the file belongs: every save fails alike
    for (int save = 0; save < 20; ++save) EXPECT_FALSE(files->writeStringToFile("{}", blocked));
    EXPECT_FALSE(files->writeStringToFile("{}", dir.file("missing-folder/other.json"))) << "another file, told too";
    std::filesystem::remove(blocked);
    EXPECT_TRUE(files->writeStringToFile("{}", blocked));
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked);
    EXPECT_FALSE(files->writeStringToFile("{}", blocked)) << "failing again after a good write is news";
    Log::setFile("");
    std::ifstream in(log);
    int told = 0, other = 0;
    for (std::string line; std::getline(in, line);) {
        told += line.find("DailyEventsData.json") != std::string::npos;
        other += line.find("missing-folder") != std::string::npos;
    }
    EXPECT_EQ(told, 2);
    EXPECT_EQ(other, 1);
}

TEST_F(FileUtilsTest, RelativeNamesResolveThroughTheSearchPathsInOrder) {
    put(dir.file("a/Data/English_Data.json"), "from a");
    put(dir.file("b/Data/English_Data.json"), "from b");
    put(dir.file("b/only-b.txt"), "b only");
    files->setAssetRoot(dir.file("a"));
    files->addSearchPath(dir.file("b"));
    EXPECT_EQ(files->getStringFromFile("Data/English_Data.json"), "from a");
    EXPECT_EQ(files->getStringFromFile("only-b.txt"), "b only");
    EXPECT_EQ(files->fullPathForFilename("only-b.txt"), dir.file("b/only-b.txt"));
    files->addSearchPath(dir.file("b"), true);
    EXPECT_EQ(files->getStringFromFile("Data/English_Data.json"), "from b");
    EXPECT_TRUE(files->isFileExist("Data/English_Data.json"));
    EXPECT_FALSE(files->isFileExist("Data")) << "a directory is not a file";
    EXPECT_EQ(files->fullPathForFilename("nope.png"), "");
    EXPECT_EQ(files->getStringFromFile("nope.png"), "");
    EXPECT_TRUE(files->getDataFromFile("").empty());
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndFilesThereCanBeRemoved) {
    const std::string previous = files->getWritablePath();
    files->setWritablePath(dir.file("deep/er/data"));
    EXPECT_EQ(files->getWritablePath(), dir.file("deep/er/data/"));
    EXPECT_TRUE(files->isDirectoryExist(dir.file("deep/er/data")));
    const std::string path = files->getWritablePath() + "cache.png";
    ASSERT_TRUE(files->writeStringToFile("png", path));
    EXPECT_TRUE(files->isFileExist(path));
    EXPECT_TRUE(files->removeFile(path));
    EXPECT_FALSE(files->isFileExist(path));
    EXPECT_FALSE(files->removeFile(path));
    files->setWritablePath(previous);
}

TEST_F(FileUtilsTest, DefaultAssetRootHoldsTheGameAssets) {
    setenv("LEXAVO_ASSETS", dir.path().c_str(), 1);
    EXPECT_EQ(FileUtils::findDefaultAssetRoot(), dir.path() + "/");
    unsetenv("LEXAVO_ASSETS");
    EXPECT_TRUE(std::filesystem::is_directory(FileUtils::findDefaultAssetRoot()));
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(FileUtils::findDefaultWritablePath(), dir.path() + "/lexavo/");
    unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace engine
