#include "platform/DesktopLoop.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/KeyCode.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/TextInput.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr float kStep = 1.0f / 60.0f;

KeyCode mapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
        return KeyCode::Back;
    // Backspace edits text and takes back typed letters; Escape alone is the back key.
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_MENU:
        return KeyCode::Menu;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_KP_0:
        return KeyCode::Digit0;
    default:
        break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return letterKey(static_cast<char>(key));
    if (key >= SDLK_0 && key <= SDLK_9) return digitKey(key - SDLK_0);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return digitKey(key - SDLK_KP_1 + 1);
    return KeyCode::None;
}
} // namespace

DesktopLoop::~DesktopLoop() {
    TextInput::getInstance().setActivationHandler(nullptr);
    m_renderer.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopLoop::open() {
    if (m_options.headless) {
        m_renderer = SdlRenderer::createOffscreen(m_options.width, m_options.height);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("no display: %s", SDL_GetError());
            return false;
        }
        m_window = SDL_CreateWindow("Lexavo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_options.width,
                                    m_options.height, SDL_WINDOW_RESIZABLE);
        if (!m_window) {
            log("window failed: %s", SDL_GetError());
            return false;
        }
        m_renderer = SdlRenderer::createForWindow(m_window);
        TextInput::getInstance().setActivationHandler([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
        SDL_StopTextInput();
    }
    if (!m_renderer) return false;
    Director::getInstance()->setRenderer(m_renderer.get());
    updateFrameSize();
    return true;
}

void DesktopLoop::updateFrameSize() {
    const Size output = m_renderer->getOutputSize();
    if (output.width > 0 && output.height > 0 && !(output == Director::getInstance()->getFrameSize()))
        Director::getInstance()->setFrameSize(output);
}

void DesktopLoop::keepAspect(int width, int height) {
    const Size design = Director::getInstance()->getDesignResolutionSize();
    if (design.width <= 0 || design.height <= 0) return;
    const int wanted = static_cast<int>(std::lround(width * design.height / design.width));
    if (std::abs(wanted - height) > 1) SDL_SetWindowSize(m_window, width, wanted);
}

void DesktopLoop::setBackground(bool background, Application& app) {
    if (background == m_background) return;
    m_background = background;
    background ? app.applicationDidEnterBackground() : app.applicationWillEnterForeground();
}

void DesktopLoop::handle(const SDL_Event& event, Application& app) {
    Director* director = Director::getInstance();
    const auto toDesign = [&](int x, int y) {
        int windowW = 1, windowH = 1;
        SDL_GetWindowSize(m_window, &windowW, &windowH);
        const Size output = m_renderer->getOutputSize();
        return director->convertFrameToDesign(Vec2(x * output.width / windowW, y * output.height / windowH));
    };
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        m_mouseDown = true;
        director->injectTouch(TouchPhase::Began, 0, toDesign(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown) director->injectTouch(TouchPhase::Moved, 0, toDesign(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
        m_mouseDown = false;
        director->injectTouch(TouchPhase::Ended, 0, toDesign(event.button.x, event.button.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat && event.key.keysym.sym != SDLK_BACKSPACE) break;
        if (const KeyCode code = mapKey(event.key.keysym.sym); code != KeyCode::None)
            director->injectKey(code, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        TextInput::getInstance().insertText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setBackground(true, app);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setBackground(false, app);
            break;
        case SDL_WINDOWEVENT_RESIZED:
            keepAspect(event.window.data1, event.window.data2);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

int DesktopLoop::run(Application& app) {
    Director* director = Director::getInstance();
    const bool wantShot = !m_options.screenshot.empty();
    bool shotTaken = false;
    int frame = 0;
    Uint64 nextTick = SDL_GetTicks64();
    FrameStats stats;
    const bool measure = m_window && m_options.frameStats;
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    while (!m_quit && !director->isEnding()) {
        if (m_options.frames >= 0 && frame >= m_options.frames) break;
        // A frame's time runs from its input handling to the return of its present, without the pacing wait.
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (m_window) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                handle(event, app);
            if (m_quit) break;
        }
        // The frame that ends at or after the wanted moment is the one written.
        const double endOfFrame = (frame + 1) * static_cast<double>(kStep);
        const bool shootNow = wantShot && !shotTaken && endOfFrame + 1e-9 >= m_options.screenshotAt;
        if (shootNow) m_renderer->captureNextFrame(m_options.screenshot);
        director->step(kStep);
        ++frame;
        if (measure) stats.add(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerMs);
        if (shootNow) {
            shotTaken = true;
            if (!m_renderer->lastCaptureSucceeded()) return 1;
            if (m_options.frames < 0) break; // the screenshot was the point of the run
        }
        if (m_window) {
            // Pace windowed runs to the 60 Hz logic step; headless runs go as fast as they can.
            nextTick += 16;
            const Uint64 now = SDL_GetTicks64();
            if (nextTick > now)
                SDL_Delay(static_cast<Uint32>(nextTick - now));
            else
                nextTick = now;
        }
    }
    // A headless run's outcome must not depend on the machine's speed: answers to requests already sent are
    // delivered before it ends (each request is bounded by its own timeouts and retries; this is a backstop).
    if (m_options.headless) {
        if (HttpClient* client = HttpClient::peekInstance()) client->drain(std::chrono::minutes(3));
    }
    if (measure) std::printf("%s\n", stats.summary().c_str());
    return wantShot && !shotTaken ? 1 : 0;
}

} // namespace engine
