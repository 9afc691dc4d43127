#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Runs per-frame updates, keyed timers and functions posted from other threads, all on the virtual clock.
///
/// Timers belong to a target (any address, usually a node) and a key; arming a key that is already armed for the
/// same target replaces the pending timer instead of adding a second one. Updates run in ascending priority, ties
/// in registration order. Everything added or removed while the scheduler runs takes effect safely: a removed
/// entry never fires again, an added one first fires in a later frame.
class Scheduler {
public:
    using UpdateCallback = std::function<void(float)>;
    using TimerCallback = std::function<void(float)>;

    /// `repeat` value that makes a timer fire until it is unscheduled.
    static constexpr unsigned int REPEAT_FOREVER = std::numeric_limits<unsigned int>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Arms timer `key` of `target`: first call after `delay` (or after `interval` when delay is 0), then every
    /// `interval`, `repeat` more times (0 = once); replaces a pending timer of the same target and key.
    void schedule(TimerCallback callback, const void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    /// Arms a timer that fires every `interval` seconds (0 = every frame) until unscheduled.
    void schedule(TimerCallback callback, const void* target, float interval, bool paused, const std::string& key);
    /// Removes timer `key` of `target`; does nothing when it is not armed.
    void unschedule(const std::string& key, const void* target);
    /// Returns true when timer `key` of `target` is armed.
    bool isScheduled(const std::string& key, const void* target) const;

    /// Registers the per-frame update of `target` (one per target; a second call changes nothing).
    void scheduleUpdate(const void* target, int priority, bool paused, UpdateCallback callback);
    /// Removes the per-frame update of `target`.
    void unscheduleUpdate(const void* target);
    /// Returns true when `target` has a per-frame update.
    bool hasUpdate(const void* target) const;

    /// Removes every timer and the update of `target`.
    void unscheduleAllForTarget(const void* target);
    /// Removes everything scheduled (functions posted for the main thread stay queued).
    void unscheduleAll();

    /// Pauses the timers and the update of `target`; entries added later for it start paused too.
    void pauseTarget(const void* target);
    /// Resumes the timers and the update of `target`.
    void resumeTarget(const void* target);
    /// Returns true when `target` is paused.
    bool isTargetPaused(const void* target) const;

    /// Queues `function` to run on the main thread at the start of the next frame; safe from any thread.
    void performFunctionInMainThread(std::function<void()> function);
    /// Runs and removes the functions queued so far (called by the director each frame).
    void runFunctionsFromOtherThreads();

    /// Sets the factor applied to every delta time (1 = normal speed).
    void setTimeScale(float scale) { m_timeScale = scale; }
    /// Returns the factor applied to every delta time.
    float getTimeScale() const { return m_timeScale; }

    /// Advances every update and timer by `dt` seconds of virtual time.
    void update(float dt);

private:
    struct Timer;
    struct Update;
    struct TargetState;

    TargetState& stateFor(const void* target);
    void fire(const std::shared_ptr<Timer>& timer, float dt);
    void finishTimer(const std::shared_ptr<Timer>& timer);
    void sweep();

    std::unordered_map<const void*, TargetState> m_targets;
    std::vector<std::shared_ptr<Update>> m_updates; // sorted by priority, then registration order
    std::vector<std::shared_ptr<Timer>> m_timers;   // in arming order
    uint64_t m_sequence = 0;
    bool m_updating = false;
    bool m_needsSweep = false;
    float m_timeScale = 1.0f;

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;
};

} // namespace engine
