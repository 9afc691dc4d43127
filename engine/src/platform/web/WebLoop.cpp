#include "platform/web/WebLoop.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/TextInput.h"
#include "platform/SdlKeys.h"
#include "platform/web/WebStorage.h"
#include "platform/web/WebTextEntry.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>

// The page's safe-area inset on one edge (0 top, 1 right, 2 bottom, 3 left) in CSS pixels, 0 when it tells none.
EM_JS(double, lexavo_page_inset, (int edge), {
    var insets = typeof lexavoSafeInsets === 'function' ? lexavoSafeInsets() : null;
    return insets && isFinite(insets[edge]) ? Math.max(0, insets[edge]) : 0;
});

namespace engine {

namespace {
constexpr float kStep = 1.0f / 60.0f;
// Steps a frame may catch up after a slow one; a longer stall (a hidden tab) is not played back.
constexpr int kMaxStepsPerFrame = 4;
} // namespace

bool WebLoop::open() {
    // Touches come straight from the page (SDL would hand them over relative to its drawing viewport), and no
    // made-up mouse doubles them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("no canvas: %s", SDL_GetError());
        return false;
    }
    // The page sizes the canvas by CSS to the whole window; SDL then follows it at the device's pixel ratio.
    m_window = SDL_CreateWindow("Lexavo", 0, 0, 540, 799, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        logError("window failed: %s", SDL_GetError());
        return false;
    }
    SDL_EventState(SDL_FINGERDOWN, SDL_IGNORE);
    SDL_EventState(SDL_FINGERMOTION, SDL_IGNORE);
    SDL_EventState(SDL_FINGERUP, SDL_IGNORE);
    m_renderer = SdlRenderer::createForWindow(m_window);
    if (!m_renderer) return false;
    // After the renderer: making it may make the window again, which drops the canvas's touch handlers.
    emscripten_set_touchstart_callback("#canvas", this, EM_TRUE, touchCallback);
    emscripten_set_touchmove_callback("#canvas", this, EM_TRUE, touchCallback);
    emscripten_set_touchend_callback("#canvas", this, EM_TRUE, touchCallback);
    emscripten_set_touchcancel_callback("#canvas", this, EM_TRUE, touchCallback);
    m_renderer->setSkipUnchangedFrames(true);
    WebTextEntry::install();
    Director::getInstance()->setRenderer(m_renderer.get());
    updateFrameSize();
    return true;
}

void WebLoop::frame() {
    Director* director = Director::getInstance();
    if (director->isEnding()) {
        emscripten_cancel_main_loop();
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    // One step per 1/60 s of the page's time: a 120 Hz display steps every other frame, a slow frame catches up.
    const double now = emscripten_get_now();
    // Zero means no frame has run yet. Pretending the last one was a step ago makes the first
    // frame owe one step instead of all the time since the page loaded.
    if (m_last == 0) m_last = now - kStep * 1000.0;
    // The cap is 4/60 s, about 67 ms: after a stall of two seconds four steps are owed and the
    // rest is dropped.
    m_owed = std::min(m_owed + (now - m_last) / 1000.0, static_cast<double>(kStep) * kMaxStepsPerFrame);
    m_last = now;
    // The 0.1 ms of slack lets a frame that comes slightly early still step. After 16.6 ms, 0.0166
    // + 0.0001 passes 0.01667, and the debt goes just below zero, which the next frame makes up.
    while (m_owed + 1e-4 >= kStep) {
        m_owed -= kStep;
        // Each owed step runs the game m_stepsPerFrame times, so 3 plays it at triple speed. The
        // end is checked before each step because a step may itself end the director.
        for (int i = 0; i < m_stepsPerFrame && !director->isEnding(); ++i)
            director->step(kStep);
    }
    if (!m_firstShown && m_renderer->getPresentedFrames() > 0) {
        // How long the page took to show its first picture, from the start of its loading.
        m_firstShown = true;
        std::printf("lexavo: first frame at %.0f ms\n", emscripten_get_now());
        std::fflush(stdout);
    }
    // Whatever this frame saved is in IndexedDB before the next frame runs.
    if (WebStorage::hasChanges()) {
        // Paused before the flush starts, so no frame can change files while the write is under
        // way. The callback runs after a failed write too, so the loop resumes either way.
        emscripten_pause_main_loop();
        WebStorage::flush([this] {
            // Without this the time spent writing would count as owed and be played back as extra
            // steps.
            m_last = emscripten_get_now();
            emscripten_resume_main_loop();
        });
    }
}

// The reverse of windowToDesign. With a window 540 wide and an output 1080 wide, a frame x of 500
// and a bar of 40 give 540 output pixels, so 270 on the page.
Vec2 WebLoop::designToPage(const Vec2& design) const {
    const Vec2 frame = Director::getInstance()->getDesignToFrameTransform().apply(design);
    const Rect viewport = m_renderer->getViewport();
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    const Size output = m_renderer->getOutputSize();
    return Vec2((frame.x + viewport.origin.x) * windowW / std::max(output.width, 1.0f),
                (frame.y + viewport.origin.y) * windowH / std::max(output.height, 1.0f));
}

void WebLoop::updateFrameSize() {
    const Size output = m_renderer->getOutputSize();
    if (output.width <= 0 || output.height <= 0) return;
    // The game's frame is the whole canvas; the page's notch and home-bar insets stay out of the safe area.
    Director* director = Director::getInstance();
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    const float ratio = output.width / float(std::max(windowW, 1));
    const EdgeInsets insets{float(lexavo_page_inset(0)) * ratio, float(lexavo_page_inset(1)) * ratio,
                            float(lexavo_page_inset(2)) * ratio, float(lexavo_page_inset(3)) * ratio};
    if (output == director->getFrameSize() && insets == director->getFrameInsets()) return;
    director->setFrameSize(output);
    director->setFrameInsets(insets);
    m_renderer->invalidate();
}

Vec2 WebLoop::toDesign(float x, float y) const {
    // The viewport's origin is the bar's width or height, so a point on the left or top bar turns
    // negative here; it is passed on without clamping.
    const Rect viewport = m_renderer->getViewport();
    return Director::getInstance()->convertFrameToDesign(Vec2(x - viewport.origin.x, y - viewport.origin.y));
}

Vec2 WebLoop::windowToDesign(int x, int y) const {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    const Size output = m_renderer->getOutputSize();
    // SDL and the touch callback give CSS pixels, while the viewport is in output pixels, so the
    // point is scaled by the device's pixel ratio first.
    return toDesign(x * output.width / std::max(windowW, 1), y * output.height / std::max(windowH, 1));
}

void WebLoop::setBackground(bool background) {
    // Hiding and minimizing may both be reported for one change; the application hears of it once.
    if (background == m_background) return;
    m_background = background;
    background ? m_app.applicationDidEnterBackground() : m_app.applicationWillEnterForeground();
}

void WebLoop::onTouch(int type, long finger, int x, int y) {
    Director* director = Director::getInstance();
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        // Both pointers are injected as touch 0, so a second press must not begin before the first
        // has ended.
        if (m_fingerDown || m_mouseDown) return;
        m_fingerDown = true;
        m_finger = finger;
        director->injectTouch(TouchPhase::Began, 0, windowToDesign(x, y));
        return;
    }
    if (!m_fingerDown || finger != m_finger) return;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        director->injectTouch(TouchPhase::Moved, 0, windowToDesign(x, y));
        return;
    }
    m_fingerDown = false;
    director->injectTouch(type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchPhase::Cancelled : TouchPhase::Ended, 0,
                          windowToDesign(x, y));
}

EM_BOOL WebLoop::touchCallback(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* loop = static_cast<WebLoop*>(user);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list can also hold fingers that did not change; without this test a second finger's
        // event would move or end the first one's touch.
        if (point.isChanged) loop->onTouch(type, point.identifier, point.targetX, point.targetY);
    }
    return EM_TRUE; // the browser makes no scroll, zoom or mouse events of it
}

void WebLoop::handle(const SDL_Event& event) {
    Director* director = Director::getInstance();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID || m_fingerDown)
            break;
        m_mouseDown = true;
        director->injectTouch(TouchPhase::Began, 0, windowToDesign(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only as a drag: with no accepted press there is no touch to move.
        if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
            director->injectTouch(TouchPhase::Moved, 0, windowToDesign(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was ignored is dropped too, so no touch ends without having begun.
        if (event.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
        m_mouseDown = false;
        director->injectTouch(TouchPhase::Ended, 0, windowToDesign(event.button.x, event.button.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        injectSdlKeyEvent(event);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_renderer->invalidate();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace engine
