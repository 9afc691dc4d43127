#include "TestApp.h"
#include "support/VirtualDisplay.h"

#include "engine/base/Scheduler.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/render/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;


using lexavo_test::VirtualDisplay;

namespace {
// TestApp that presses `key` on its third frame (and again on `again`, when given), through SDL's queue as the
// keyboard would.
class KeyPressingApp : public TestApp {
public:
    explicit KeyPressingApp(SDL_Keycode key, int again = 0) : m_key(key), m_again(again) {}
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float) {
            ++m_frame;
            if ((m_frame != 3 && m_frame != m_again) || m_key == SDLK_UNKNOWN) return;
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event event{};
                event.type = type;
                event.key.keysym.sym = m_key;
                SDL_PushEvent(&event);
            }
        });
        return TestApp::applicationDidFinishLaunching();
    }

private:
    SDL_Keycode m_key;
    int m_again = 0;
    int m_frame = 0;
};

// Runs the app in a window in a child process: the X11 client libraries that SDL loads keep allocations past
// their unloading, which the leak checker would otherwise pin on the test. Returns the child's exit code.
int runInWindow(const VirtualDisplay& x, std::vector<std::string> args, unsigned frames, SDL_Keycode key = SDLK_UNKNOWN,
                int again = 0) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        setenv("DISPLAY", x.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        Director::destroyInstance();
        KeyPressingApp app(key, again);
        args.insert(args.begin(), "lexavo");
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        const int code = DesktopRunner::run(static_cast<int>(argv.size()), argv.data(), app);
        _exit(code == 0 && Director::getInstance()->getTotalFrames() == frames ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}
} // namespace

TEST(Window, OpensUnderAVirtualDisplayAndItsScreenshotShowsTheScene) {
    VirtualDisplay x;
    if (x.display.empty()) GTEST_SKIP() << "no X server could be started";
    const auto dir = std::filesystem::temp_directory_path() / "lexavo_window_test";
    std::filesystem::remove_all(dir);
    const std::string shot = (dir / "shot.png").string();
    ASSERT_EQ(runInWindow(x,
                          {"--size", "150x222", "--frames", "32", "--screenshot", shot, "--at", "0.5", "--data-dir",
                           dir.string()},
                          32),
              0)
        << "the window run failed or stepped the wrong number of frames";
    Image image;
    ASSERT_TRUE(image.initWithImageFile(shot));
    EXPECT_EQ(image.getWidth(), 150);
    EXPECT_EQ(image.getPixel(75, 111), 0x00FF00FFu);
    std::filesystem::remove_all(dir);
}

TEST(Window, TheGameFillsAnyWindowSizeAndTheSizeIsRememberedUnlessDamaged) {
    VirtualDisplay x;
    if (x.display.empty()) GTEST_SKIP() << "no X server could be started";
    const auto dir = std::filesystem::temp_directory_path() / "lexavo_window_place_test";
    std::filesystem::remove_all(dir);
    const std::string shot = (dir / "shot.png").string();
    const auto shoot = [&](std::vector<std::string> args) {
        for (const char* arg : {"--frames", "8", "--screenshot", shot.c_str(), "--at", "0.1", "--data-dir"})
            args.push_back(arg);
        args.push_back(dir.string());
        Image image;
        if (runInWindow(x, args, 8) != 0 || !image.initWithImageFile(shot)) return std::pair(0, 0);
        // The scene reaches every corner: no bars beside or above it.
        const int w = image.getWidth(), h = image.getHeight();
        for (const auto& [px, py] : {std::pair(0, 0), std::pair(w - 1, 0), std::pair(0, h - 1), std::pair(w - 1, h - 1)})
            if (image.getPixel(px, py) != 0xFF0000FFu) return std::pair(-px, -py);
        return std::pair(w, h);
    };
    // The game fills a wide window as well as a tall one; it is never taller than the screen.
    EXPECT_EQ(shoot({"--size", "400x222"}), std::pair(400, 222));
    EXPECT_NE(readFile(dir / "window.txt").find(" 400 222 0"), std::string::npos) << readFile(dir / "window.txt");
    EXPECT_EQ(shoot({}), std::pair(400, 222)) << "the next run opens at the remembered size";
    EXPECT_EQ(shoot({"--size", "300x1200"}).second, 960) << "the 960 pixel screen caps the window";

    // F11 goes fullscreen (the whole 640 x 960 screen: the game fills its width); the windowed size is kept.
    shoot({"--size", "400x222"});
    std::vector<std::string> args = {"--frames", "30", "--screenshot", shot, "--at", "0.45", "--data-dir", dir.string()};
    ASSERT_EQ(runInWindow(x, args, 30, SDLK_F11), 0);
    EXPECT_NE(readFile(dir / "window.txt").find(" 400 222 1"), std::string::npos) << readFile(dir / "window.txt");
    Image image;
    ASSERT_TRUE(image.initWithImageFile(shot));
    EXPECT_EQ(image.getWidth(), 640);

    // A second F11 gives the window back at its size, and the game fills it as before (no window manager here).
    std::ofstream(dir / "window.txt") << "0 0 400 222 0\n";
    args = {"--frames", "40", "--screenshot", shot, "--at", "0.6", "--data-dir", dir.string()};
    ASSERT_EQ(runInWindow(x, args, 40, SDLK_F11, 12), 0);
    EXPECT_NE(readFile(dir / "window.txt").find(" 400 222 0"), std::string::npos) << readFile(dir / "window.txt");
    ASSERT_TRUE(image.initWithImageFile(shot));
    EXPECT_EQ(std::pair(image.getWidth(), image.getHeight()), std::pair(400, 222));

    std::ofstream(dir / "window.txt") << "10 20 99999999 5 0\n";
    EXPECT_EQ(shoot({}), std::pair(540, 799)) << "a damaged file falls back to the default size";
    std::filesystem::remove_all(dir);
}

#ifdef LEXAVO_TEST_WM
TEST(Window, UnderAFramingWindowManagerThePlaceStaysPutFromLaunchToLaunch) {
    VirtualDisplay x;
    if (x.display.empty()) GTEST_SKIP() << "no X server could be started";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t manager = fork();
    ASSERT_GE(manager, 0);
    if (manager == 0) {
        dup2(ready[1], STDOUT_FILENO);
        setenv("DISPLAY", x.display.c_str(), 1);
        execl(LEXAVO_TEST_WM, LEXAVO_TEST_WM, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    char said[8] = {};
    ASSERT_EQ(read(ready[0], said, 6), 6) << "the window manager did not start";
    close(ready[0]);

    const auto dir = std::filesystem::temp_directory_path() / "lexavo_window_frame_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "window.txt") << "100 80 300 444 0\n";
    for (int launch = 1; launch <= 3; ++launch) {
        ASSERT_EQ(runInWindow(x, {"--frames", "30", "--data-dir", dir.string()}, 30), 0);
        EXPECT_EQ(readFile(dir / "window.txt"), "100 80 300 444 0") << "launch " << launch;
    }
    kill(manager, SIGTERM);
    waitpid(manager, nullptr, 0);
    std::filesystem::remove_all(dir);
}
#endif
