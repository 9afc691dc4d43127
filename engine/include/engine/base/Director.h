#pragma once

#include "engine/base/Types.h"
#include "engine/base/VirtualClock.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class NullRenderer;
class Renderer;
class Scene;
class Scheduler;
enum class KeyCode;

/// How the design resolution is fitted to the frame (the window or the phone screen).
enum class ResolutionPolicy {
    /// Scale uniformly so the whole frame is covered; what overflows the frame is cropped.
    NoBorder,
    /// Scale uniformly so the whole design area is shown; the frame may show bars.
    ShowAll,
    /// Stretch each axis on its own.
    ExactFit,
};

/// The phase of an injected touch.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Runs the scene graph: owns the running scene, the clock, the scheduler, the actions and the event dispatcher,
/// and maps the design resolution onto the frame.
///
/// One frame (`step`) runs in this order: functions posted from other threads, queued input, scheduler updates
/// and timers, actions, a pending scene change, the autorelease pool drain, drawing. Nothing reads the wall
/// clock: the host, the tests and the benchmarks decide how long each frame is.
class Director {
public:
    /// The custom event dispatched at the start of the first frame after the visible size or the safe area changed
    /// (the window was resized, the phone turned, the insets moved).
    static constexpr const char* EVENT_SCREEN_CHANGED = "director_screen_changed";
    /// Default design resolution of the game (portrait phone).
    static constexpr Size DEFAULT_DESIGN_SIZE{768.0f, 1136.0f};

    /// Returns the process-wide director, creating it on first use.
    static Director* getInstance();
    /// Destroys the director with its scenes, timers, actions and listeners (tests start afresh with this).
    static void destroyInstance();
    /// Returns the director when it exists, without creating it.
    static Director* getInstanceIfExists();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- Scenes -----------------------------------------------------------------------------------------------

    /// Makes `scene` the running scene at once when none runs yet (the first scene), else replaces it.
    void runWithScene(Scene* scene);
    /// Replaces the running scene by `scene` (often a transition) at the next frame; the old one is released.
    void replaceScene(Scene* scene);
    /// Returns the scene being run (a transition while one plays), or null.
    Scene* getRunningScene() const;
    /// Returns true while a transition between scenes plays (queued touches and keys are dropped meanwhile, and
    /// touches down when it starts are cancelled).
    bool isInTransition() const;

    // --- Frames and time --------------------------------------------------------------------------------------

    /// Runs one frame of `dt` seconds of virtual time and draws it through the renderer (ignored inside a frame).
    void step(float dt);
    /// Runs one frame of the animation interval.
    void mainLoop();
    /// Runs `count` frames of the animation interval (tests use this to let time pass).
    void stepFrames(int count);
    /// Runs frames of the animation interval until `seconds` of virtual time have passed.
    void advanceTime(double seconds);
    /// Sets the length of one frame in seconds (1/60 by default).
    void setAnimationInterval(float seconds);
    /// Returns the length of one frame in seconds.
    float getAnimationInterval() const { return m_animationInterval; }
    /// Returns the virtual seconds elapsed since the director was created.
    double getTotalTime() const { return m_clock.now(); }
    /// Returns the number of frames run.
    uint64_t getTotalFrames() const { return m_clock.frameCount(); }
    /// Returns the length of the frame being run or last run.
    float getDeltaTime() const { return static_cast<float>(m_clock.lastDelta()); }
    /// Returns the virtual clock.
    const VirtualClock& getClock() const { return m_clock; }
    /// Stops scheduler and actions from advancing (frames still draw) until `resume`.
    void pause();
    /// Lets scheduler and actions advance again.
    void resume();
    /// Returns true while paused.
    bool isPaused() const { return m_paused; }
    /// Asks the app to end: at the next frame the scene is exited and released; the host then quits.
    void end();
    /// Returns true once `end` has taken effect.
    bool hasEnded() const { return m_ended; }
    /// Returns true when `end` was called (the host should stop its loop).
    bool isEnding() const { return m_ending || m_ended; }

    // --- Screen geometry --------------------------------------------------------------------------------------

    /// Sets the frame size in pixels (the window or phone screen); the safe area resets to the visible rectangle.
    void setFrameSize(const Size& pixels);
    /// Returns the frame size in pixels.
    Size getFrameSize() const { return m_frameSize; }
    /// Sets the design resolution and how it is fitted to the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// Returns the design resolution (the size of the window in design units before cropping).
    Size getDesignResolutionSize() const { return m_designSize; }
    /// Returns the design size, which is also the default size of scenes and layers.
    Size getWinSize() const { return m_designSize; }
    /// Returns the part of the design area that the frame shows, in design units.
    Size getVisibleSize() const { return m_visibleSize; }
    /// Returns the bottom-left corner of the visible part of the design area.
    Vec2 getVisibleOrigin() const { return m_visibleOrigin; }
    /// Returns the rectangle free of notches and system bars, in design units (the visible rectangle by default).
    Rect getSafeAreaRect() const { return m_safeArea; }
    /// Overrides the safe-area rectangle (hosts with a notch, tests playing on several devices).
    void setSafeAreaRect(const Rect& rect);
    /// Sets the frame's edges that a notch, rounded corners or system bars cover, in frame pixels; the safe area
    /// leaves them out from then on, whatever size the frame takes.
    void setFrameInsets(const EdgeInsets& pixels);
    /// Returns the frame's covered edges in frame pixels.
    EdgeInsets getFrameInsets() const { return m_frameInsets; }
    /// Sets the narrowest and the widest shape (width / height) the safe area takes under the no-border policy: a
    /// frame outside that range fits the design to a centred column of the nearest shape, which becomes the safe
    /// area, and shows more of the scene around it (0 and infinity, the defaults, let the frame decide).
    void setSafeAreaShapes(float narrowest, float widest);
    /// Returns the number of frame pixels per design unit on each axis.
    Vec2 getFrameScale() const { return m_frameScale; }
    /// Converts a frame pixel position (origin top-left, y down) into design units (origin bottom-left, y up).
    Vec2 convertFrameToDesign(const Vec2& pixel) const;
    /// Returns the transform from design units to frame pixels (origin top-left, y down) used for drawing.
    AffineTransform getDesignToFrameTransform() const;
    /// Turns the frame-statistics overlay on or off (kept as a setting; the core draws no overlay).
    void setDisplayStats(bool show) { m_displayStats = show; }
    /// Returns whether the frame-statistics overlay is wanted.
    bool isDisplayStats() const { return m_displayStats; }

    // --- Services ---------------------------------------------------------------------------------------------

    /// Returns the scheduler.
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    /// Returns the action manager.
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    /// Returns the event dispatcher.
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    /// Sets the renderer frames draw through (not owned; null restores the built-in null renderer).
    void setRenderer(Renderer* renderer);
    /// Returns the renderer frames draw through.
    Renderer* getRenderer() const;
    /// Sets the colour the frame is cleared with before drawing.
    void setClearColor(const Color4B& color) { m_clearColor = color; }
    /// Returns the colour the frame is cleared with.
    const Color4B& getClearColor() const { return m_clearColor; }
    /// Registers a function that drops cached data (textures, glyphs); returns an id for removal.
    int addCachePurger(std::function<void()> purger);
    /// Removes a purge function registered before.
    void removeCachePurger(int id);
    /// Drops every cache registered through `addCachePurger`.
    void purgeCachedData();

    // --- Input ------------------------------------------------------------------------------------------------

    /// Queues a touch at `location` in design units; it is dispatched at the start of the next frame.
    void injectTouch(TouchPhase phase, int id, const Vec2& location);
    /// Queues a key press or release; it is dispatched at the start of the next frame.
    void injectKey(KeyCode code, bool pressed);
    /// Queues a turn of the mouse wheel by `notches` (positive: away from the player) over `location`.
    void injectScroll(const Vec2& location, float notches);
    /// Queues a tap: a touch that begins and ends at `location` within the next frame.
    void injectTap(const Vec2& location, int id = 0);
    /// Counts as the player's presence without any event for the game (the pointer moved over the window).
    void noteActivity() { m_sinceInput = 0.0; }
    /// Lets endless loops (pulses, turning glows) rest at the end of a round once `seconds` of virtual time passed
    /// without input, until the next input; 0 (the default) keeps them running.
    void setAmbientRestAfter(double seconds) { m_ambientRestAfter = seconds; }
    /// Lets endless loops advance on one frame in `stride` only once `seconds` passed without input, until the
    /// next input; 0 seconds (the default) keeps them at every frame.
    void setAmbientSlowAfter(double seconds, int stride) {
        m_ambientSlowAfter = seconds;
        m_ambientStride = stride;
    }

private:
    Director();
    ~Director();

    struct InputEvent;
    struct PurgerEntry {
        int id;
        std::function<void()> purger;
    };

    void updateGeometry();
    void placeSafeArea();
    Rect safeColumn() const;
    void dispatchQueuedInput();
    void cancelActiveTouches();
    void applyPendingScene();
    void draw();
    void finishEnding();
    void advanceTransition(float dt);

    VirtualClock m_clock;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    std::unique_ptr<NullRenderer> m_nullRenderer;
    Renderer* m_renderer = nullptr;

    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    std::vector<InputEvent> m_input;
    std::vector<PurgerEntry> m_purgers;
    int m_nextPurgerId = 1;

    float m_animationInterval = 1.0f / 60.0f;
    double m_ambientRestAfter = 0.0;
    double m_ambientSlowAfter = 0.0;
    int m_ambientStride = 1;
    double m_sinceInput = 0.0;
    bool m_paused = false;
    bool m_inStep = false;
    bool m_ending = false;
    bool m_ended = false;
    bool m_displayStats = false;
    Color4B m_clearColor = Color4B::BLACK;

    Size m_frameSize{768.0f, 1136.0f};
    Size m_designSize = DEFAULT_DESIGN_SIZE;
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    Vec2 m_frameScale{1.0f, 1.0f};
    Size m_visibleSize = DEFAULT_DESIGN_SIZE;
    Vec2 m_visibleOrigin;
    Rect m_safeArea{0.0f, 0.0f, 768.0f, 1136.0f};
    bool m_safeAreaOverridden = false;
    bool m_screenChanged = false;
    EdgeInsets m_frameInsets;
    float m_narrowestShape = 0.0f;
    float m_widestShape = std::numeric_limits<float>::infinity();
};

} // namespace engine
