#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using engine::Platform;

TEST(Platform, OnlyWebAndMailLinksWithoutSpacesOrControlsAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=x", true},
        {"http://example.com", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::isOpenableURL(c.url), c.openable) << c.url;
    EXPECT_FALSE(Platform::openURL("file:///etc/passwd"));
}

TEST(Platform, OpenURLStartsTheOpenerWithTheLinkAsItsOnlyArgument) {
    const auto dir = std::filesystem::temp_directory_path() / "lexavo_open_url";
    std::filesystem::create_directories(dir);
    const auto recorder = dir / "opener";
    const auto record = dir / "args.txt";
    std::filesystem::remove(record);
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << "'\n";
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    Platform::setOpenURLProgram(recorder.string());
    const std::string url = "https://example.com/?q=$(touch${IFS}/tmp/pwned)&x=`id`;echo";
    ASSERT_TRUE(Platform::openURL(url));
    EXPECT_EQ(Platform::waitForLaunchedPrograms(), 1);
    std::ifstream in(record);
    const std::string seen{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(seen, "1|" + url + "|");
    Platform::setOpenURLProgram("xdg-open");
    std::filesystem::remove_all(dir);
}

TEST(Platform, ClipboardKeepsTextWithoutADisplay) {
    ASSERT_TRUE(Platform::setClipboardText("LEVEL 12 ✓"));
    EXPECT_EQ(Platform::getClipboardText(), "LEVEL 12 ✓");
}

TEST(Platform, AnOpenerThatFailsIsReportedOnceItEnds) {
    // xdg-open ends with a failure status when nothing on the computer handles the link.
    struct Case {
        const char* script;
        bool failed;
    };
    const auto dir = std::filesystem::temp_directory_path() / "lexavo_open_url_fail";
    std::filesystem::create_directories(dir);
    const auto opener = dir / "opener";
    for (const Case& c : {Case{"#!/bin/sh\nexit 3\n", true}, Case{"#!/bin/sh\nexit 0\n", false},
                          Case{"#!/bin/sh\nkill -9 $$\n", true}}) {
        std::ofstream(opener, std::ios::trunc) << c.script;
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        Platform::setOpenURLProgram(opener.string());
        int failures = 0;
        ASSERT_TRUE(Platform::openURL("mailto:f@example.com", [&failures] { ++failures; }));
        EXPECT_EQ(Platform::waitForLaunchedPrograms(), 1);
        EXPECT_EQ(failures, c.failed ? 1 : 0) << c.script;
        EXPECT_EQ(Platform::pollLaunchedPrograms(), 0);
        EXPECT_EQ(failures, c.failed ? 1 : 0) << "told once: " << c.script;
    }
    Platform::setOpenURLProgram("/nonexistent/opener");
    int failures = 0;
    ASSERT_TRUE(Platform::openURL("https://example.com/", [&failures] { ++failures; }));
    Platform::waitForLaunchedPrograms();
    EXPECT_EQ(failures, 1) << "an opener that cannot start is a failure too";
    Platform::setOpenURLProgram("xdg-open");
    std::filesystem::remove_all(dir);
}
