#include "platform/desktop/DesktopSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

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

TEST(DesktopSettings, AByteOrderMarkIsNoPartOfTheFirstKeyAndARepeatedKeyIsNamed) {
    const DesktopSettings settings = DesktopSettings::parse("\xEF\xBB\xBFnetwork = offline\n"
                                                            "no_ads = true\n"
                                                            "network = online\n");
    EXPECT_EQ(settings.get("network"), "online") << "the later line wins";
    EXPECT_EQ(settings.get("no_ads"), "true");
    ASSERT_EQ(settings.problems().size(), 1u);
    EXPECT_EQ(settings.problems()[0], "line 3: network is set again; line 1 is overridden");
    // A mark anywhere else is still text of its line.
    EXPECT_EQ(DesktopSettings::parse("no_ads = true\n\xEF\xBB\xBFnetwork = offline\n").problems().size(), 1u);
}

TEST(DesktopSettings, EveryBadValueIsDroppedAndNamed) {
    struct Case {
        const char* line;
        bool kept;
    };
    const Case cases[] = {
        {"network = offline", true},
        {"network = maybe", false},
        {"no_ads = true", true},
        {"no_ads = yes", false},
        {"store_url = https://a.example/store", true},
        {"store_url = javascript:alert(1)", false},
        {"promotion_server = file:///etc/", false},
        {"promotion_server = HTTP://promo.example/", true},
        {"cloud_url = ftp://cloud.example/", false},
        {"cloud_url = http://cloud example/", false},
        {"cloud_url = http://", false},
        {"cloud_url =", true},
        {"feedback_url = mailto:f@a.example", true},
        {"share_url = mailto:f@a.example", false},
        {"colour = blue", false},
        {"no equals sign", false},
    };
    for (const Case& c : cases) {
        const DesktopSettings settings = DesktopSettings::parse(std::string("# first line\n") + c.line + "\n");
        EXPECT_EQ(settings.values().size(), c.kept ? 1u : 0u) << c.line;
        ASSERT_EQ(settings.problems().size(), c.kept ? 0u : 1u) << c.line;
        if (c.kept) continue;
        EXPECT_NE(settings.problems()[0].find("line 2"), std::string::npos) << settings.problems()[0];
        const std::string key = std::string(c.line).substr(0, std::string(c.line).find(' '));
        if (std::string(c.line).find('=') != std::string::npos) {
            EXPECT_NE(settings.problems()[0].find(key), std::string::npos) << settings.problems()[0];
        }
    }
}

TEST(DesktopSettings, AFileThatIsNoSettingsFileIsUnusableAndSaysWhy) {
    EXPECT_TRUE(DesktopSettings::load("/nonexistent/lexavo.conf").values().empty());
    EXPECT_TRUE(DesktopSettings::load("/nonexistent/lexavo.conf").unusable().empty()) << "missing is no fault";
    const auto dir = std::filesystem::temp_directory_path() / ("lexavo-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "huge.conf") << "store_url = https://a.example\n" << std::string(200 * 1024, '#');
    std::ofstream(dir / "binary.conf", std::ios::binary) << "store_url = https://a.example\n"
                                                         << std::string("\0\x01\xff", 3);
    std::ofstream(dir / "good.conf") << "network = offline\nshare_text = Spiel mit \xc3\xbc\n";
    for (const char* name : {"huge.conf", "binary.conf", "."}) {
        const DesktopSettings settings = DesktopSettings::load((dir / name).string());
        EXPECT_TRUE(settings.values().empty()) << name;
        EXPECT_FALSE(settings.unusable().empty()) << name;
    }
    const DesktopSettings good = DesktopSettings::load((dir / "good.conf").string());
    EXPECT_TRUE(good.unusable().empty());
    EXPECT_EQ(good.get("network"), "offline");
    std::filesystem::remove_all(dir);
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
