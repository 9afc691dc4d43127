#include "platform/desktop/DesktopSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
TEST(DesktopSettings, ReadsKeyValueLinesAndSkipsEverythingElse) {
    const DesktopSettings settings = DesktopSettings::parse("# comment\n"
                                                            "\n"
                                                            "store_url = https://a.example/store?x=1&y=2\r\n"
                                                            "  feedback_url=mailto:f@a.example  \n"
                                                            "no equals sign here\n"
                                                            " = value without key\n"
                                                            "cloud_url =\n"
                                                            "store_url = https://a.example/later\n"
                                                            "   # indented comment = not a key\n");
    const std::map<std::string, std::string> expected = {
        {"store_url", "https://a.example/later"},
        {"feedback_url", "mailto:f@a.example"},
        {"cloud_url", ""},
    };
    EXPECT_EQ(settings.values(), expected);
    EXPECT_EQ(settings.get("share_url"), "");
}

TEST(DesktopSettings, AMissingOrOversizedFileGivesEmptySettings) {
    EXPECT_TRUE(DesktopSettings::load("/nonexistent/lexavo.conf").values().empty());
    EXPECT_TRUE(DesktopSettings::load(std::filesystem::temp_directory_path().string()).values().empty())
        << "a directory is no settings file";
    const auto path = std::filesystem::temp_directory_path() / "lexavo-settings-huge.conf";
    {
        std::ofstream out(path);
        out << "store_url = https://a.example\n" << std::string(200 * 1024, '#');
    }
    EXPECT_TRUE(DesktopSettings::load(path.string()).values().empty());
    std::filesystem::remove(path);
}

TEST(DesktopSettings, TheShippedFileDocumentsEveryKeyTheHostReads) {
    const DesktopSettings shipped = DesktopSettings::load(LEXAVO_SOURCE_DIR "/hosts/desktop/lexavo.conf");
    for (const char* key : {"store_url", "feedback_url", "share_url", "share_text", "cloud_url", "promotion_server",
                            "network"}) {
        EXPECT_EQ(shipped.values().count(key), 1u) << key;
    }
    EXPECT_EQ(shipped.get("network"), "auto");
}

} // namespace
