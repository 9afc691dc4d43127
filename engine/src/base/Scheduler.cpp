/*
 * Calls callbacks for targets each frame: updates in priority order first, then timers with an
 * interval, delay and repeat count. m_targets finds entries by target and key and holds the pause
 * flag, while m_updates and m_timers are the lists that update walks. Removing an entry marks it;
 * sweep erases marked ones at once, or after the walk when update is running, so entries do not
 * vanish under the loop. Only the queue of functions from other threads is guarded by a lock; the
 * other members are used without one.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame sums of float deltas land a hair short of round figures; this much counts as arrived.
constexpr double TIME_EPSILON = 1e-5;
} // namespace

// elapsed counts first towards delay and then towards interval. fired counts the calls made, and
// repeat is the number of calls wanted after the first.
struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    TimerCallback callback;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned int repeat = 0;
    unsigned int fired = 0;
    bool waitingForDelay = false;
    bool removed = false;
};

struct Scheduler::Update {
    const void* target = nullptr;
    int priority = 0;
    uint64_t sequence = 0;
    UpdateCallback callback;
    bool removed = false;
};

// Stays in the map when its last timer goes, so a pause outlives the timers;
// unscheduleAllForTarget drops it together with the flag.
struct Scheduler::TargetState {
    bool paused = false;
    std::shared_ptr<Update> update;
    std::unordered_map<std::string, std::shared_ptr<Timer>> timers;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetState& Scheduler::stateFor(const void* target) {
    return m_targets[target];
}

void Scheduler::schedule(TimerCallback callback, const void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) return;
    TargetState& state = stateFor(target);
    // Only sets the pause: passing false leaves a paused target paused, and passing true also
    // stops the target's other timers and its update.
    if (paused) state.paused = true;
    auto& slot = state.timers[key];
    if (slot) {
        // Re-arming replaces: the old timer never fires again, the new one starts its delay afresh.
        slot->removed = true;
        m_needsSweep = true;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->waitingForDelay = timer->delay > 0.0;
    slot = timer;
    m_timers.push_back(timer);
    if (!m_updating) sweep();
}

void Scheduler::schedule(TimerCallback callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    auto timerIt = it->second.timers.find(key);
    if (timerIt == it->second.timers.end()) return;
    timerIt->second->removed = true;
    it->second.timers.erase(timerIt);
    m_needsSweep = true;
    if (!m_updating) sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.timers.count(key) != 0;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, UpdateCallback callback) {
    if (!callback) return;
    TargetState& state = stateFor(target);
    if (paused) state.paused = true;
    // A target has one update; a second call keeps the first callback and priority and ignores the
    // new ones.
    if (state.update && !state.update->removed) return;
    auto update = std::make_shared<Update>();
    update->target = target;
    update->priority = priority;
    update->sequence = ++m_sequence;
    update->callback = std::move(callback);
    state.update = update;
    // Lower numbers run first; upper_bound places an equal priority after those already there, so
    // ties run in the order they were added.
    const auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), update,
                                      [](const auto& a, const auto& b) { return a->priority < b->priority; });
    m_updates.insert(pos, update);
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end() || !it->second.update) return;
    it->second.update->removed = true;
    it->second.update.reset();
    m_needsSweep = true;
    if (!m_updating) sweep();
}

bool Scheduler::hasUpdate(const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.update != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    for (auto& [key, timer] : it->second.timers)
        timer->removed = true;
    if (it->second.update) it->second.update->removed = true;
    m_targets.erase(it);
    m_needsSweep = true;
    if (!m_updating) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : m_timers)
        timer->removed = true;
    for (auto& update : m_updates)
        update->removed = true;
    m_targets.clear();
    m_needsSweep = true;
    if (!m_updating) sweep();
}

void Scheduler::pauseTarget(const void* target) {
    // Creates the state if needed, so a target can be paused before anything is scheduled for it.
    stateFor(target).paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(function));
}

void Scheduler::runFunctionsFromOtherThreads() {
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Swapped out so the functions run without the lock: one that posts another does not block
        // itself, and the new one waits for the next call.
        pending.swap(m_queue);
    }
    for (auto& function : pending)
        function();
}

void Scheduler::finishTimer(const std::shared_ptr<Timer>& timer) {
    timer->removed = true;
    m_needsSweep = true;
    auto it = m_targets.find(timer->target);
    if (it == m_targets.end()) return;
    auto timerIt = it->second.timers.find(timer->key);
    // The callback may have re-armed the same key; only forget the slot if it still holds this timer.
    if (timerIt != it->second.timers.end() && timerIt->second == timer) it->second.timers.erase(timerIt);
}

void Scheduler::fire(const std::shared_ptr<Timer>& timer, float dt) {
    ++timer->fired;
    // repeat 0 fires once: fired becomes 1, which is above 0. repeat 2 gives three calls, the last
    // when fired is 3.
    const bool last = timer->repeat != REPEAT_FOREVER && timer->fired > timer->repeat;
    // Finished before the callback, so the callback can schedule the same key again and find the
    // slot free.
    if (last) finishTimer(timer);
    timer->callback(dt);
}

void Scheduler::update(float rawDt) {
    const float dt = rawDt * m_timeScale;
    m_updating = true;
    // Timers armed by this frame's callbacks start counting from the frame's end, so both counts are taken first.
    const size_t timerCount = m_timers.size();
    const size_t updateCount = m_updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        const std::shared_ptr<Update> update = m_updates[i];
        if (update->removed) continue;
        auto it = m_targets.find(update->target);
        if (it != m_targets.end() && it->second.paused) continue;
        update->callback(dt);
    }

    for (size_t i = 0; i < timerCount; ++i) {
        // The copy keeps the timer alive while its callback adds to m_timers, which may move the
        // vector's storage.
        const std::shared_ptr<Timer> timer = m_timers[i];
        if (timer->removed) continue;
        auto it = m_targets.find(timer->target);
        if (it != m_targets.end() && it->second.paused) continue;
        timer->elapsed += dt;
        if (timer->waitingForDelay) {
            // With delay 0.5 and interval 1, frames of 0.25 bring the first call in the second
            // frame with dt 0.5, and the next one interval later, at 1.5 s.
            if (timer->elapsed + TIME_EPSILON < timer->delay) continue;
            // The tolerance can let a timer fire a hair early, which would leave a negative rest;
            // it is cut to 0.
            timer->elapsed = std::max(0.0, timer->elapsed - timer->delay);
            timer->waitingForDelay = false;
            fire(timer, static_cast<float>(timer->delay));
            // That call may have been the last, or the callback may have unscheduled the timer.
            if (timer->removed) continue;
        }
        if (timer->interval <= 0.0) {
            // No interval means a call per frame with the frame's own dt.
            timer->elapsed = 0.0;
            fire(timer, dt);
            continue;
        }
        // A long frame can owe several intervals; each one fires, as real time would have.
        while (!timer->removed && timer->elapsed + TIME_EPSILON >= timer->interval) {
            // An interval of 0.1 and a frame of 0.35 fire three times with 0.1 each and carry
            // about 0.05 over.
            timer->elapsed = std::max(0.0, timer->elapsed - timer->interval);
            fire(timer, static_cast<float>(timer->interval));
        }
    }

    m_updating = false;
    if (m_needsSweep) sweep();
}

void Scheduler::sweep() {
    std::erase_if(m_timers, [](const auto& timer) { return timer->removed; });
    std::erase_if(m_updates, [](const auto& update) { return update->removed; });
    m_needsSweep = false;
}

} // namespace engine
