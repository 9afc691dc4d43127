#include "platform/DesktopLoop.h"

#include "platform/SdlKeys.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/KeyCode.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/TextInput.h"
#include "engine/storage/FileUtils.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
constexpr float kStep = 1.0f / 60.0f;
constexpr const char* kPlaceFile = "window.txt";
// Frames after a switch of mode in which the window's reported place is not its own yet.
constexpr int kPlaceSettleFrames = 30;
// A window left alone this long (no click, key or pointer movement) lets its pulses and turning glows come to
// rest, so an idle screen draws nothing.
constexpr double kAmbientRestSeconds = 3.0;
// Until then, a second after the last input, they go on at half the frame rate, which halves what they cost.
constexpr double kAmbientSlowSeconds = 1.0;

} // namespace

DesktopLoop::~DesktopLoop() {
    TextInput::getInstance().setActivationHandler(nullptr);
    if (m_window) rememberPlace();
    m_renderer.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string DesktopLoop::placeFile() const {
    return FileUtils::getInstance()->getWritablePath() + kPlaceFile;
}

void DesktopLoop::placeWindow(int& x, int& y, int& width, int& height) const {
    x = y = SDL_WINDOWPOS_CENTERED;
    width = m_options.width;
    height = m_options.height;
    bool damaged = false;
    const std::optional<WindowPlace> saved = WindowPlace::load(placeFile(), &damaged);
    if (damaged) logWarning("%s is damaged; the window opens at its first place and size", placeFile().c_str());
    if (saved && !m_options.sizeGiven) {
        width = saved->width;
        height = saved->height;
    }
    // A saved place counts only while some display still shows the window's top left corner.
    for (int display = 0; saved && display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        const SDL_Point corner{saved->x, saved->y};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
            x = saved->x;
            y = saved->y;
        }
    }
    // Never larger than the screen, so no part of the game is out of reach.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
}

void DesktopLoop::readWindowFrame() {
    // SDL reports where the window's content starts; a window manager places the frame around it there, so the
    // frame's corner is what is kept and asked for again (else every launch moves the window by the borders).
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    SDL_GetWindowPosition(m_window, &m_place.x, &m_place.y);
    m_place.x -= left;
    m_place.y -= top;
    SDL_GetWindowSize(m_window, &m_place.width, &m_place.height);
}

bool DesktopLoop::placeIsSettled() const {
    return !m_fullscreen && m_frame >= m_placeSettlesAt;
}

void DesktopLoop::rememberPlace() {
    if (placeIsSettled()) readWindowFrame();
    m_place.fullscreen = m_fullscreen;
    if (m_place.width > 0 && m_place.height > 0 && !m_place.save(placeFile()))
        logWarning("window place could not be saved in %s", placeFile().c_str());
}

void DesktopLoop::toggleFullscreen() {
    // The mode asked for is kept here: without a window manager SDL's flags and the geometry it reports lag
    // behind (or never follow), and what they said mid-change must not become the window's remembered place.
    if (!m_fullscreen) {
        if (placeIsSettled()) readWindowFrame();
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(m_window, 0);
        // Nothing may hand the old size back: ask for it.
        SDL_SetWindowSize(m_window, m_place.width, m_place.height);
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
        SDL_SetWindowPosition(m_window, m_place.x + left, m_place.y + top);
    }
    m_fullscreen = !m_fullscreen;
    m_placeSettlesAt = m_frame + kPlaceSettleFrames;
    updateFrameSize();
}

bool DesktopLoop::open() {
    if (m_options.headless) {
        m_renderer = SdlRenderer::createOffscreen(m_options.width, m_options.height);
    } else {
        // Mesa's software rasteriser starts a thread per core, each woken for every frame; idle screens draw no
        // frames, and three share a full redraw well enough to keep it inside a display frame. A value the
        // player set wins; real GPUs never read it.
        setenv("LP_NUM_THREADS", "3", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logError("no display: %s; run inside a desktop session, or with --headless", SDL_GetError());
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing: a window there would run unseen at full
        // speed. Only a driver asked for by name (tests ask for "dummy") is taken as meant.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
            logError("%s; run inside a desktop session, or with --headless", noDisplayReason().c_str());
            return false;
        }
        int x = 0, y = 0, width = 0, height = 0;
        placeWindow(x, y, width, height);
        m_window = SDL_CreateWindow("Lexavo", x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            logError("window failed: %s", SDL_GetError());
            return false;
        }
        SDL_GetWindowPosition(m_window, &m_place.x, &m_place.y);
        SDL_GetWindowSize(m_window, &m_place.width, &m_place.height);
        const std::optional<WindowPlace> saved = WindowPlace::load(placeFile());
        if (saved && saved->fullscreen) {
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            m_fullscreen = true;
        }
        m_renderer = SdlRenderer::createForWindow(m_window);
        if (m_renderer) {
            m_renderer->setSkipUnchangedFrames(true);
            SDL_RendererInfo info;
            m_vsync = SDL_GetRendererInfo(m_renderer->getSdlRenderer(), &info) == 0 &&
                      (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        }
        TextInput::getInstance().setActivationHandler([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
        SDL_StopTextInput();
    }
    if (!m_renderer) return false;
    Director::getInstance()->setRenderer(m_renderer.get());
    // Headless runs keep every loop going, so a screenshot shows the same pixels at the same virtual time.
    if (m_window) {
        Director::getInstance()->setAmbientRestAfter(kAmbientRestSeconds);
        Director::getInstance()->setAmbientSlowAfter(kAmbientSlowSeconds, 2);
    }
    updateFrameSize();
    return true;
}

void DesktopLoop::updateFrameSize() {
    const Size output = m_renderer->getOutputSize();
    if (output.width <= 0 || output.height <= 0) return;
    // The game's frame is the whole window: the director fits the design to it and keeps the safe area in shape.
    if (!(output == Director::getInstance()->getFrameSize())) {
        Director::getInstance()->setFrameSize(output);
        if (m_window) m_renderer->invalidate();
    }
}

double DesktopLoop::frameInterval() const {
    // The display's refresh, but never faster than the game's 60 steps a second.
    SDL_DisplayMode mode;
    const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
    const int rate = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
    return 1000.0 / (rate > 0 ? std::min(rate, 60) : 60);
}

bool DesktopLoop::handleWindowKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (key != SDLK_F11 && !altEnter) return false;
    if (!event.key.repeat) toggleFullscreen();
    return true;
}

void DesktopLoop::setBackground(bool background, Application& app) {
    if (background == m_background) return;
    m_background = background;
    background ? app.applicationDidEnterBackground() : app.applicationWillEnterForeground();
}

void DesktopLoop::handle(const SDL_Event& event, Application& app) {
    Director* director = Director::getInstance();
    const auto toDesign = [&](int x, int y) {
        // Window points to output pixels (more of them on high-density screens), then into the game's viewport.
        int windowW = 1, windowH = 1;
        SDL_GetWindowSize(m_window, &windowW, &windowH);
        const Size output = m_renderer->getOutputSize();
        const Rect viewport = m_renderer->getViewport();
        return director->convertFrameToDesign(Vec2(x * output.width / std::max(windowW, 1) - viewport.origin.x,
                                                   y * output.height / std::max(windowH, 1) - viewport.origin.y));
    };
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
        director->noteActivity(); // a pointer moving over the window wakes the screen without touching it
        break;
    default:
        break;
    }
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
    case SDL_MOUSEWHEEL: {
        // Over the pointer; a mid-drag turn is the drag's business.
        if (m_mouseDown || event.wheel.y == 0) break;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float notches = float(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
        director->injectScroll(toDesign(x, y), notches);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (handleWindowKey(event)) break;
        if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
            (event.key.keysym.mod & KMOD_ALT))
            break; // the release of Alt+Enter
        injectSdlKeyEvent(event);
        break;
    case SDL_TEXTINPUT:
        injectSdlKeyEvent(event);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setBackground(true, app);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            director->noteActivity();
            setBackground(false, app);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_renderer->invalidate();
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
            if (placeIsSettled()) readWindowFrame();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

std::string DesktopLoop::noDisplayReason() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        named += std::string(named.empty() ? "" : " nor ") + variable + "=" + value;
    }
    // A display that is named but cannot be reached is a different fault from none at all.
    if (named.empty()) return "no display (DISPLAY and WAYLAND_DISPLAY name none)";
    return "no display: " + named + " cannot be opened";
}

int DesktopLoop::run(Application& app) {
    Director* director = Director::getInstance();
    const std::function<void()>& shotListener = DesktopRunner::getShotListener();
    const bool wantShot = !m_options.screenshot.empty() || shotListener;
    bool shotTaken = false;
    // A headless review run that wants no picture reads the scene only: its frames need no pixels.
    if (m_options.headless && m_options.screenshot.empty() && shotListener) director->setRenderer(nullptr);
    int& frame = m_frame;
    FrameStats stats;
    FrameStats pressed;   // frames drawn while the pointer is held: the drags across the wheel
    FrameStats presented; // up to the return of the present, which waits for the display's refresh
    const bool measure = m_window && m_options.frameStats;
    m_renderer->setTimeDrawing(measure);
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    const double interval = frameInterval();
    double nextFrame = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerMs;
    // The app set its design size while launching; the window's viewport follows it.
    updateFrameSize();
    while (!m_quit && !director->isEnding()) {
        if (m_options.frames >= 0 && frame >= m_options.frames) break;
        // A frame's time runs from its input handling until its drawing is done; the present's wait for the
        // display's refresh is pacing, like the wait between frames, and only the third figure counts it.
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const bool heldBefore = m_mouseDown;
        const uint64_t presentedBefore = m_renderer->getPresentedFrames();
        if (m_window) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                handle(event, app);
            if (m_quit) break;
        }
        // The frame that ends at or after the wanted moment is the one written.
        const double endOfFrame = (frame + 1) * static_cast<double>(kStep);
        const bool shootNow = wantShot && !shotTaken && endOfFrame + 1e-9 >= m_options.screenshotAt;
        if (shootNow && !m_options.screenshot.empty()) m_renderer->captureNextFrame(m_options.screenshot);
        director->step(kStep);
        ++frame;
        const bool shown = m_renderer->getPresentedFrames() != presentedBefore;
        if (measure && shown) {
            const double ms = static_cast<double>(m_renderer->getLastDrawnTicks() - frameStart) / ticksPerMs;
            stats.add(ms);
            if (heldBefore || m_mouseDown) pressed.add(ms);
            presented.add(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerMs);
        }
        if (shootNow) {
            shotTaken = true;
            if (!m_options.screenshot.empty() && !m_renderer->lastCaptureSucceeded()) return 1; // the renderer said why
            if (shotListener) shotListener();
            if (m_options.frames < 0) break; // the screenshot was the point of the run
        }
        if (m_window && !(m_vsync && shown)) {
            // Skipped frames (and displays without vsync) wait for the next refresh; headless runs go flat out.
            nextFrame += interval;
            const double now = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerMs;
            if (nextFrame > now)
                SDL_Delay(static_cast<Uint32>(nextFrame - now));
            else
                nextFrame = now;
        } else if (m_window) {
            nextFrame = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerMs;
        }
    }
    // A headless run's outcome must not depend on the machine's speed: answers to requests already sent are
    // delivered before it ends (each request is bounded by its own timeouts and retries; this is a backstop).
    if (m_options.headless) {
        if (HttpClient* client = HttpClient::peekInstance()) client->drain(std::chrono::minutes(3));
    }
    if (measure)
        std::printf("%s\n%s\n%s\n", stats.summary().c_str(), pressed.summary("frame-stats pressed").c_str(),
                    presented.summary("frame-stats to the refresh").c_str());
    if (wantShot && !shotTaken) {
        logError("no screenshot: the run ended at %.2f s of virtual time, before --at %.2f s (%s)",
                 frame * static_cast<double>(kStep), m_options.screenshotAt,
                 m_options.frames >= 0 && frame >= m_options.frames ? "the last of --frames" : "the app ended");
        return 1;
    }
    return 0;
}

} // namespace engine
