#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <map>

namespace engine {

struct Director::InputEvent {
    bool isKey = false;
    bool isWheel = false;
    float notches = 0;
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    Vec2 location;
    KeyCode key = KeyCode::None;
    bool pressed = false;
};

namespace {
Director* g_director = nullptr;

// Touches currently down, by id; kept outside the class so the header needs no Touch.
std::map<int, RefPtr<Touch>>& activeTouches() {
    static std::map<int, RefPtr<Touch>> touches;
    return touches;
}
} // namespace

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::getInstanceIfExists() {
    return g_director;
}

void Director::destroyInstance() {
    if (!g_director) return;
    Director* director = g_director;
    director->finishEnding();
    AutoreleasePool::getInstance().clear();
    g_director = nullptr;
    delete director;
    AutoreleasePool::getInstance().clear();
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()), m_nullRenderer(std::make_unique<NullRenderer>()) {
    m_renderer = m_nullRenderer.get();
    updateGeometry();
}

Director::~Director() {
    activeTouches().clear();
    // Services go in dependency order: nodes released above, then whatever still references them.
    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
    // The first scene starts at once, so whatever it starts runs from the very next frame.
    if (!m_runningScene) applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == m_runningScene) return;
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

Scene* Director::getRunningScene() const {
    return m_runningScene;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(m_runningScene) != nullptr;
}

void Director::step(float dt) {
    // A frame run from inside a frame (a callback stepping the director) would walk the tree it is changing.
    if (m_ended || m_inStep) return;
    m_inStep = true;
    m_clock.advance(dt);
    m_scheduler->runFunctionsFromOtherThreads();
    if (m_screenChanged) {
        m_screenChanged = false;
        m_eventDispatcher->dispatchCustomEvent(EVENT_SCREEN_CHANGED);
    }
    if (!m_input.empty()) m_sinceInput = 0.0;
    dispatchQueuedInput();
    m_sinceInput += dt;
    m_actionManager->setLoopsResting(m_ambientRestAfter > 0.0 && m_sinceInput >= m_ambientRestAfter);
    m_actionManager->setLoopStride(m_ambientSlowAfter > 0.0 && m_sinceInput >= m_ambientSlowAfter ? m_ambientStride
                                                                                                  : 1);
    if (!m_paused) {
        m_actionManager->markFrameStart();
        m_scheduler->update(dt);
        m_actionManager->update(dt);
        advanceTransition(dt);
    }
    applyPendingScene();
    if (m_ending) finishEnding();
    AutoreleasePool::getInstance().clear();
    draw();
    m_inStep = false;
}

void Director::mainLoop() {
    step(m_animationInterval);
}

void Director::stepFrames(int count) {
    for (int i = 0; i < count; ++i)
        mainLoop();
}

void Director::advanceTime(double seconds) {
    if (m_inStep) return;
    const double end = m_clock.now() + seconds - 1e-9;
    while (m_clock.now() < end && !m_ended)
        mainLoop();
}

void Director::setAnimationInterval(float seconds) {
    if (seconds > 0.0f) m_animationInterval = seconds;
}

void Director::pause() {
    m_paused = true;
}

void Director::resume() {
    m_paused = false;
}

void Director::end() {
    m_ending = true;
}

void Director::advanceTransition(float dt) {
    auto* transition = dynamic_cast<TransitionScene*>(m_runningScene);
    if (!transition || !transition->advance(dt)) return;
    Scene* incoming = transition->getInScene();
    incoming->retain();
    m_runningScene = incoming;
    transition->finish();
    transition->onExit();
    transition->cleanup();
    transition->release();
    incoming->onEnterTransitionDidFinish();
}

void Director::applyPendingScene() {
    if (!m_nextScene) return;
    if (auto* current = dynamic_cast<TransitionScene*>(m_runningScene)) {
        // A new replacement cuts the running transition short.
        advanceTransition(current->getDuration() + 1.0f);
    }
    Scene* next = m_nextScene;
    m_nextScene = nullptr;
    Scene* previous = m_runningScene;
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        // Input is blocked during the transition, so fingers already down are let go now rather than never.
        cancelActiveTouches();
        m_runningScene = next;
        transition->start(previous);
        if (previous) previous->release();
        transition->onEnter();
        return;
    }
    if (previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
        previous->release();
    }
    m_runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishEnding() {
    m_ending = false;
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    if (m_runningScene) {
        Scene* scene = m_runningScene;
        m_runningScene = nullptr;
        if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
            // Ending mid-transition: both scenes leave, the incoming one too.
            transition->finish();
            transition->getInScene()->onExit();
            transition->getInScene()->cleanup();
        }
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    m_ended = true;
}

void Director::draw() {
    m_renderer->beginFrame(m_frameSize, m_clearColor);
    if (m_runningScene) m_runningScene->visit(*m_renderer, getDesignToFrameTransform());
    m_renderer->endFrame();
}

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    m_frameSize = pixels;
    m_safeAreaOverridden = false;
    updateGeometry();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) return;
    m_designSize = {width, height};
    m_policy = policy;
    updateGeometry();
}

void Director::setSafeAreaRect(const Rect& rect) {
    if (!(rect == m_safeArea)) m_screenChanged = true;
    m_safeArea = rect;
    m_safeAreaOverridden = true;
}

void Director::setFrameInsets(const EdgeInsets& pixels) {
    const EdgeInsets clean{std::max(pixels.top, 0.0f), std::max(pixels.right, 0.0f), std::max(pixels.bottom, 0.0f),
                           std::max(pixels.left, 0.0f)};
    if (clean == m_frameInsets) return;
    m_frameInsets = clean;
    m_safeAreaOverridden = false;
    updateGeometry();
}

void Director::setSafeAreaShapes(float narrowest, float widest) {
    if (!(narrowest >= 0.0f) || !(widest > 0.0f) || narrowest > widest) return;
    if (narrowest == m_narrowestShape && widest == m_widestShape) return;
    m_narrowestShape = narrowest;
    m_widestShape = widest;
    updateGeometry();
}

Rect Director::safeColumn() const {
    float width = m_frameSize.width, height = m_frameSize.height;
    if (m_policy == ResolutionPolicy::NoBorder) {
        const float shape = width / height;
        if (shape > m_widestShape) width = height * m_widestShape;
        else if (shape < m_narrowestShape) height = width / m_narrowestShape;
    }
    return {(m_frameSize.width - width) * 0.5f, (m_frameSize.height - height) * 0.5f, width, height};
}

void Director::updateGeometry() {
    const Size visibleBefore = m_visibleSize;
    const Rect safeBefore = m_safeArea;
    placeSafeArea();
    if (!(m_visibleSize == visibleBefore) || !(m_safeArea == safeBefore)) m_screenChanged = true;
}

void Director::placeSafeArea() {
    const Rect column = safeColumn();
    const float sx = column.size.width / m_designSize.width;
    const float sy = column.size.height / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::NoBorder: {
        // The design covers the column; the frame beside or above it shows more of the same scene.
        const float s = std::max(sx, sy);
        m_frameScale = {s, s};
        m_visibleSize = {m_frameSize.width / s, m_frameSize.height / s};
        break;
    }
    case ResolutionPolicy::ShowAll: {
        const float s = std::min(sx, sy);
        m_frameScale = {s, s};
        m_visibleSize = m_designSize;
        break;
    }
    case ResolutionPolicy::ExactFit:
        m_frameScale = {sx, sy};
        m_visibleSize = m_designSize;
        break;
    }
    m_visibleOrigin = {(m_designSize.width - m_visibleSize.width) * 0.5f,
                       (m_designSize.height - m_visibleSize.height) * 0.5f};
    if (m_safeAreaOverridden) return;
    // The shown part of the column without the covered edges, in frame pixels (y down); insets that would leave
    // nothing are ignored.
    const float offsetX = (m_frameSize.width - m_visibleSize.width * m_frameScale.x) * 0.5f;
    const float offsetY = (m_frameSize.height - m_visibleSize.height * m_frameScale.y) * 0.5f;
    const float minX = std::max(column.getMinX(), offsetX), maxX = std::min(column.getMaxX(), m_frameSize.width - offsetX);
    const float minY = std::max(column.getMinY(), offsetY), maxY = std::min(column.getMaxY(), m_frameSize.height - offsetY);
    float left = std::max(minX, m_frameInsets.left), right = std::min(maxX, m_frameSize.width - m_frameInsets.right);
    float top = std::max(minY, m_frameInsets.top), bottom = std::min(maxY, m_frameSize.height - m_frameInsets.bottom);
    if (right - left < 1.0f) left = minX, right = maxX;
    if (bottom - top < 1.0f) top = minY, bottom = maxY;
    m_safeArea = Rect(m_visibleOrigin.x + (left - offsetX) / m_frameScale.x,
                      m_visibleOrigin.y + (m_frameSize.height - bottom - offsetY) / m_frameScale.y,
                      (right - left) / m_frameScale.x, (bottom - top) / m_frameScale.y);
}

AffineTransform Director::getDesignToFrameTransform() const {
    // Where the design area's visible part starts in the frame (non-zero only with bars under ShowAll).
    const float offsetX = (m_frameSize.width - m_visibleSize.width * m_frameScale.x) * 0.5f;
    const float offsetY = (m_frameSize.height - m_visibleSize.height * m_frameScale.y) * 0.5f;
    const AffineTransform flip{1, 0, 0, -1, 0, m_frameSize.height};
    return flip * AffineTransform::translation(offsetX, offsetY) *
           AffineTransform::scaling(m_frameScale.x, m_frameScale.y) *
           AffineTransform::translation(-m_visibleOrigin.x, -m_visibleOrigin.y);
}

Vec2 Director::convertFrameToDesign(const Vec2& pixel) const {
    return getDesignToFrameTransform().inverse().apply(pixel);
}

void Director::setRenderer(Renderer* renderer) {
    m_renderer = renderer ? renderer : m_nullRenderer.get();
}

Renderer* Director::getRenderer() const {
    return m_renderer;
}

int Director::addCachePurger(std::function<void()> purger) {
    const int id = m_nextPurgerId++;
    m_purgers.push_back({id, std::move(purger)});
    return id;
}

void Director::removeCachePurger(int id) {
    std::erase_if(m_purgers, [id](const PurgerEntry& e) { return e.id == id; });
}

void Director::purgeCachedData() {
    const auto purgers = m_purgers;
    for (const auto& entry : purgers) {
        if (entry.purger) entry.purger();
    }
}

void Director::injectTouch(TouchPhase phase, int id, const Vec2& location) {
    InputEvent event;
    event.phase = phase;
    event.id = id;
    event.location = location;
    m_input.push_back(event);
}

void Director::injectKey(KeyCode code, bool pressed) {
    InputEvent event;
    event.isKey = true;
    event.key = code;
    event.pressed = pressed;
    m_input.push_back(event);
}

void Director::injectScroll(const Vec2& location, float notches) {
    InputEvent event;
    event.isWheel = true;
    event.location = location;
    event.notches = notches;
    m_input.push_back(event);
}

void Director::injectTap(const Vec2& location, int id) {
    injectTouch(TouchPhase::Began, id, location);
    injectTouch(TouchPhase::Ended, id, location);
}

void Director::cancelActiveTouches() {
    auto& touches = activeTouches();
    std::map<int, RefPtr<Touch>> cancelled;
    cancelled.swap(touches);
    for (auto& [id, touch] : cancelled)
        m_eventDispatcher->dispatchTouch(TouchPhase::Cancelled, touch.get());
}

void Director::dispatchQueuedInput() {
    std::vector<InputEvent> input;
    input.swap(m_input);
    auto& touches = activeTouches();
    // Input is dropped while a transition plays so no handler acts on a screen that is going away.
    const bool blocked = isInTransition();
    for (const InputEvent& event : input) {
        if (blocked) {
            if (!event.isKey && !event.isWheel && event.phase != TouchPhase::Began && event.phase != TouchPhase::Moved) {
                touches.erase(event.id);
            }
            continue;
        }
        if (event.isKey) {
            m_eventDispatcher->dispatchKey(event.key, event.pressed);
            continue;
        }
        if (event.isWheel) {
            m_eventDispatcher->dispatchScroll(event.location, event.notches);
            continue;
        }
        if (event.phase == TouchPhase::Began) {
            if (auto old = touches.find(event.id); old != touches.end()) {
                // An id begun twice: the first touch never ended, so its owners hear a cancel.
                RefPtr<Touch> stale = old->second;
                touches.erase(old);
                m_eventDispatcher->dispatchTouch(TouchPhase::Cancelled, stale.get());
            }
            RefPtr<Touch> touch = Touch::create(event.id, event.location);
            touches[event.id] = touch;
            m_eventDispatcher->dispatchTouch(event.phase, touch.get());
            continue;
        }
        auto it = touches.find(event.id);
        if (it == touches.end()) continue;
        RefPtr<Touch> touch = it->second;
        touch->moveTo(event.location);
        if (event.phase != TouchPhase::Moved) touches.erase(it);
        m_eventDispatcher->dispatchTouch(event.phase, touch.get());
    }
}

} // namespace engine
