#include "audio/VoicePack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

std::string record(const std::string& path, const std::string& bytes) {
    return path + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
}

TEST(VoicePackTest, ReadsEveryRecordWithBinaryBytesIntact) {
    const std::string binary("a\0b\nc", 5);
    std::vector<VoicePackFile> files;
    ASSERT_TRUE(parseVoicePack(record("phondata", binary) + record("lang/inc/hi", "name Hindi\n"), files));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, "phondata");
    EXPECT_EQ(files[0].bytes, binary);
    EXPECT_EQ(files[1].path, "lang/inc/hi");
    EXPECT_EQ(files[1].bytes, "name Hindi\n");
}

TEST(VoicePackTest, DamagedPacksAndPathsLeavingTheFolderAreRefused) {
    const struct {
        const char* what;
        std::string pack;
    } cases[] = {
        {"empty", ""},
        {"a size past the end", "hi_dict\n10\nabc"},
        {"a size that is no number", "hi_dict\n1x\na"},
        {"a negative size", "hi_dict\n-1\n"},
        {"a huge size", "hi_dict\n99999999999999999999\n"},
        {"no size line", "hi_dict"},
        {"a parent step", record("../hi_dict", "x")},
        {"a parent step inside", record("lang/../../x", "x")},
        {"an absolute path", record("/etc/passwd", "x")},
        {"an empty step", record("lang//hi", "x")},
        {"a hidden name", record(".profile", "x")},
        {"a backslash", record("lang\\hi", "x")},
        {"a good record then a bad one", record("hi_dict", "x") + record("..", "y")},
    };
    for (const auto& c : cases) {
        std::vector<VoicePackFile> files{{"kept", "as it was"}};
        EXPECT_FALSE(parseVoicePack(c.pack, files)) << c.what;
        ASSERT_EQ(files.size(), 1u) << c.what;
        EXPECT_EQ(files[0].path, "kept") << c.what;
    }
}

TEST(VoicePackTest, InstallWritesTheFilesUnderTheFolderOnly) {
    const auto root = std::filesystem::temp_directory_path() / "lexavo-voicepack-test";
    std::filesystem::remove_all(root);
    ASSERT_TRUE(installVoicePack(record("lang/dra/ta", "name Tamil\n") + record("ta_dict", "dict"), root.string()));
    std::ifstream in(root / "lang/dra/ta");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "name Tamil\n");
    EXPECT_EQ(std::filesystem::file_size(root / "ta_dict"), 4u);
    // A damaged pack writes nothing, not even its good first record.
    EXPECT_FALSE(installVoicePack(record("ml_dict", "x") + record("../escaped", "y"), root.string()));
    EXPECT_FALSE(std::filesystem::exists(root / "ml_dict"));
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "escaped"));
    std::filesystem::remove_all(root);
}

} // namespace
