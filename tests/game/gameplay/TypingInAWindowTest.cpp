/*
 * Checks typing from end to end in a real X11 window: SDL key events go in, and the typed word has
 * to land in the answer grid. The test starts a virtual display and forks; the child runs the
 * desktop runner with a small application that opens the game scene and pushes the keys. The child
 * then judges the result and hands it back as its exit code, the only thing the parent sees of it.
 */
#include "GameScreenFixture.h"
#include "support/VirtualDisplay.h"

#include "app/GameScene.h"
#include "gameplay/OptionGrid.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/storage/Preferences.h"

#include <SDL.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Opens the game screen in the window, then types on the keyboard as a player would: SDL key events, one a frame.
class TypingApp : public engine::Application {
public:
    // Holds a reference to the fixture's own scene pointer, so that wheel() and rowText() work on
    // the scene created in the window.
    explicit TypingApp(GameScene*& scene) : m_scene(scene) {}
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(768, 1136, engine::ResolutionPolicy::NoBorder);
        m_scene = GameScene::create();
        director->runWithScene(m_scene);
        director->getScheduler()->scheduleUpdate(this, 0, false, [this](float) { typeNext(); });
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    void typeNext() {
        static const SDL_Keycode keys[] = {SDLK_a, SDLK_t, SDLK_RETURN};
        // The first nine frames are left to the screen to settle; A, T and Return then go out on
        // frames 10, 11 and 12, well within the 40 frames of the run.
        if (++m_frame < 10 || m_next >= std::size(keys)) return;
        // Press and release are queued together, so no key is still held when the next one comes.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = keys[m_next];
            SDL_PushEvent(&event);
        }
        ++m_next;
    }
    GameScene*& m_scene;
    int m_frame = 0;
    size_t m_next = 0;
};

class TypingInAWindowTest : public GameScreenFixture {};

TEST_F(TypingInAWindowTest, AWordTypedInARealWindowIsJudgedAsADraggedOne) {
    lexavo_test::VirtualDisplay x;
    if (x.display.empty()) GTEST_SKIP() << "no X server could be started";
    writeWordList(R"([{"L":"C,A,T,S","W":["C,A,T","A,T","S,A,T"]}])");
    engine::Preferences::getInstance()->setIntegerForKey("CurrLevel", 0);
    // In a child: the X11 client libraries keep allocations past their unloading (see the engine's window test).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("DISPLAY", x.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The child inherits the parent's director, which was set up without this window, so it is
        // dropped before the runner starts.
        engine::Director::destroyInstance();
        TypingApp app(m_scene);
        std::vector<std::string> args = {"lexavo", "--size", "270x400", "--frames", "40"};
        // The pointers lead into the strings of `args`, which must stay alive and unchanged until
        // the run is over.
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        const int code = engine::DesktopRunner::run(static_cast<int>(argv.size()), argv.data(), app);
        const bool typed = m_scene && wheel()->getFormedWord() == "AT" && rowText(0) == "AT";
        // Leaves at once, without exit handlers or the rest of the test program, which would
        // otherwise run a second time in the child. Failed expectations in the child would not
        // reach the parent, hence the plain 0 or 1.
        _exit(code == 0 && typed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so a crash is caught here and not mistaken for a
    // wrong word.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the typed word was not judged as AT";
}

} // namespace
