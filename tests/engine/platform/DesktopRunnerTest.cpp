#include "TestApp.h"

#include "engine/platform/DesktopRunner.h"
#include "platform/DesktopLoop.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {
int runWith(std::vector<std::string> args, Application& app) {
    args.insert(args.begin(), "lexavo");
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    return DesktopRunner::run(static_cast<int>(argv.size()), argv.data(), app);
}

class DesktopRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { Director::destroyInstance(); }
    void TearDown() override { Director::destroyInstance(); }
};
} // namespace

TEST(DesktopRunnerArguments, EngineFlagsAreParsedAndTheRestIsLeftForTheApp) {
    const char* argv[] = {"lexavo",     "--lang",       "HINDI",   "--headless", "--frames",
                          "120",        "--screenshot", "out.png", "--at",       "1.5",
                          "--data-dir", "/tmp/d",       "--size",  "300x444",    "--demo"};
    const RunnerOptions options = DesktopRunner::parseArguments(15, argv);
    EXPECT_TRUE(options.error.empty());
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_DOUBLE_EQ(options.screenshotAt, 1.5);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.width, 300);
    EXPECT_EQ(options.height, 444);
    EXPECT_EQ(options.appArguments, (std::vector<std::string>{"--lang", "HINDI", "--demo"}));

    // Every value is checked whole: no prefix read as a number, no wrap-around, no endless wait for a moment.
    const std::vector<std::vector<const char*>> bad = {
        {"lexavo", "--frames"},           {"lexavo", "--frames", "ten"},        {"lexavo", "--frames", "-3"},
        {"lexavo", "--frames", "5abc"},   {"lexavo", "--frames", "4294967297"}, {"lexavo", "--frames", " 5"},
        {"lexavo", "--at", "soon"},       {"lexavo", "--at", "nan"},            {"lexavo", "--at", "inf"},
        {"lexavo", "--at", "1e300"},      {"lexavo", "--at", "-0.5"},           {"lexavo", "--at", "1.5s"},
        {"lexavo", "--size", "0x10"},     {"lexavo", "--size", "4294967297x10"}, {"lexavo", "--size", "10x5abc"},
        {"lexavo", "--size", "x10"},      {"lexavo", "--screenshot"},           {"lexavo", "--screenshot", ""},
        {"lexavo", "--data-dir", ""}};
    for (const auto& args : bad)
        EXPECT_FALSE(DesktopRunner::parseArguments(int(args.size()), args.data()).error.empty()) << args[1];

    // Runs asked for weeks are cut to an hour of virtual time, and the cut is told.
    const char* longRun[] = {"lexavo", "--frames", "100000000", "--at", "99999"};
    const RunnerOptions capped = DesktopRunner::parseArguments(5, longRun);
    EXPECT_TRUE(capped.error.empty());
    EXPECT_EQ(capped.frames, 216000);
    EXPECT_DOUBLE_EQ(capped.screenshotAt, 3600.0);
    ASSERT_EQ(capped.notices.size(), 2u);
    EXPECT_NE(capped.notices[0].find("more than an hour"), std::string::npos) << capped.notices[0];
    EXPECT_TRUE(options.notices.empty());
    EXPECT_NE(DesktopRunner::helpText().find("--frames N"), std::string::npos);
}

TEST(DesktopLoopDisplay, TheMessageSaysWhichDisplayCouldNotBeUsed) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* said;
    };
    const char* saved[] = {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")};
    const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : ""};
    for (const Case& c : {Case{nullptr, nullptr, "no display (DISPLAY and WAYLAND_DISPLAY name none)"},
                          Case{"", "", "no display (DISPLAY and WAYLAND_DISPLAY name none)"},
                          Case{":987", nullptr, "no display: DISPLAY=:987 cannot be opened"},
                          Case{nullptr, "wayland-9", "no display: WAYLAND_DISPLAY=wayland-9 cannot be opened"},
                          Case{":5", "wayland-0", "no display: DISPLAY=:5 nor WAYLAND_DISPLAY=wayland-0 cannot be opened"}}) {
        c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        c.wayland ? setenv("WAYLAND_DISPLAY", c.wayland, 1) : unsetenv("WAYLAND_DISPLAY");
        EXPECT_EQ(DesktopLoop::noDisplayReason(), c.said);
    }
    saved[0] ? setenv("DISPLAY", keep[0].c_str(), 1) : unsetenv("DISPLAY");
    saved[1] ? setenv("WAYLAND_DISPLAY", keep[1].c_str(), 1) : unsetenv("WAYLAND_DISPLAY");
}

TEST_F(DesktopRunnerTest, HeadlessRunStepsTheAskedFramesAndKeepsTheAppsFlags) {
    TestApp app;
    const std::string dataDir = (std::filesystem::temp_directory_path() / "lexavo_runner_data").string();
    EXPECT_EQ(runWith({"--headless", "--frames", "3", "--data-dir", dataDir, "--lang=MARATHI"}, app), 0);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 3u);
    EXPECT_EQ(app.log, std::vector<std::string>{"launched"});
    EXPECT_EQ(DesktopRunner::getAppArgument("--lang"), "MARATHI");
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dataDir + "/");
    EXPECT_EQ(runWith({"--frames", "x"}, app), 2);
}

TEST_F(DesktopRunnerTest, ScreenshotShowsTheFrameAtTheAskedVirtualTime) {
    struct Case {
        const char* at;
        uint32_t expected;
    };
    for (const Case c : {Case{"0.1", 0xFF0000FFu}, Case{"0.5", 0x00FF00FFu}}) {
        Director::destroyInstance();
        TestApp app;
        const std::string shot = (std::filesystem::temp_directory_path() / "lexavo_runner_shot.png").string();
        std::filesystem::remove(shot);
        ASSERT_EQ(runWith({"--headless", "--size", "60x90", "--screenshot", shot, "--at", c.at}, app), 0);
        Image image;
        ASSERT_TRUE(image.initWithImageFile(shot));
        EXPECT_EQ(image.getWidth(), 60);
        EXPECT_EQ(image.getPixel(30, 45), c.expected) << "at " << c.at;
        const double expectedFrames = std::ceil(std::atof(c.at) * 60 - 1e-6);
        EXPECT_NEAR(double(Director::getInstance()->getTotalFrames()), expectedFrames, 1.0);
    }
}
