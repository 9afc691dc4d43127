#include "TestApp.h"

#include "engine/platform/DesktopRunner.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {
// A private X server for the test; `display` stays empty when none could be started.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x960x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            return;
        }
        // Xvfb writes its display number and a newline once it accepts clients.
        std::string number;
        char c = 0;
        pollfd ready{fds[0], POLLIN, 0};
        while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        if (c == '\n' && !number.empty()) display = ":" + number;
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    std::string display;

private:
    pid_t m_pid = -1;
};
} // namespace

TEST(Window, OpensUnderAVirtualDisplayAndItsScreenshotShowsTheScene) {
    VirtualDisplay x;
    if (x.display.empty()) GTEST_SKIP() << "no X server could be started";
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const std::string shot = (std::filesystem::temp_directory_path() / "lexavo_window_shot.png").string();
    std::filesystem::remove(shot);
    // The window runs in a child: the X11 client libraries that SDL loads keep allocations past their unloading,
    // which the leak checker would otherwise pin on this test.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("DISPLAY", x.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        Director::destroyInstance();
        TestApp app;
        std::vector<std::string> args = {"lexavo",       "--size", "150x222", "--frames", "32",
                                         "--screenshot", shot,     "--at",    "0.5"};
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        const int code = DesktopRunner::run(static_cast<int>(argv.size()), argv.data(), app);
        _exit(code == 0 && Director::getInstance()->getTotalFrames() == 32u ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the window run failed or stepped the wrong number of frames";
    Image image;
    ASSERT_TRUE(image.initWithImageFile(shot));
    EXPECT_EQ(image.getWidth(), 150);
    EXPECT_EQ(image.getPixel(75, 111), 0x00FF00FFu);
}
