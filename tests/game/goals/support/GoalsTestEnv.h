#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

/// One test's world for the goal engines: a private asset folder searched before the game's assets, a fresh
/// writable directory and preferences store, a clock the test sets, local time in UTC, and no goal singletons
/// or director left from an earlier test. Everything is undone afterwards.
class GoalsTestEnv {
public:
    /// The moment the test clock starts at: Tue Mar  5 14:03:09 2024 UTC.
    static constexpr std::time_t kStart = 1709647389;

    GoalsTestEnv();
    ~GoalsTestEnv();
    GoalsTestEnv(const GoalsTestEnv&) = delete;
    GoalsTestEnv& operator=(const GoalsTestEnv&) = delete;

    /// Writes `text` as the private asset `name`.
    void writeAsset(const std::string& name, const std::string& text) const;
    /// Removes the private asset `name` (the game's asset of that name is then found).
    void removeAsset(const std::string& name) const;
    /// Writes `text` as the live copy `name` in the writable directory.
    void writeLive(const std::string& name, const std::string& text) const;
    /// Returns the live copy `name`, or empty when there is none.
    std::string readLive(const std::string& name) const;
    /// Returns true when the live copy `name` exists.
    bool hasLive(const std::string& name) const;
    /// Returns the full path of the live copy `name`.
    std::string livePath(const std::string& name) const;

    /// Returns a folder of the test for anything else it needs to make.
    std::filesystem::path scratchDir() const { return m_root / "scratch"; }

    /// Sets the test clock.
    void setNow(std::time_t now) { m_now = now; }
    /// Moves the test clock by `seconds`.
    void advanceClock(long long seconds) { m_now += static_cast<std::time_t>(seconds); }
    /// Returns the test clock.
    std::time_t now() const { return m_now; }

    /// Runs an empty scene so that toasts have somewhere to go; returns it.
    static engine::Scene* runScene();
    /// Runs frames of 1/60 s until `seconds` of virtual time have passed.
    static void advanceFrames(double seconds);
    /// Drops both goal singletons (a relaunch of the app, as far as they are concerned).
    static void dropGoalEngines();

private:
    std::filesystem::path m_root;
    std::filesystem::path m_assets;
    std::filesystem::path m_writable;
    std::string m_previousTz;
    bool m_hadTz = false;
    std::time_t m_now = kStart;
};

/// Returns the children of `scene` that are of type T (the toasts on show).
template <typename T> int countChildrenOfType(engine::Scene* scene) {
    int count = 0;
    for (engine::Node* child : scene->getChildren())
        count += dynamic_cast<T*>(child) != nullptr;
    return count;
}

/// Returns the current counts of the goals in list order.
template <typename Goal> std::vector<int> currentCounts(const std::vector<Goal*>& goals) {
    std::vector<int> result;
    for (const Goal* goal : goals)
        result.push_back(goal->m_iCurrentCount);
    return result;
}
