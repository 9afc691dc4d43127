#pragma once

#include "goals/DailyMissionObserver.h"
#include "goals/GoalList.h"

#include <string>
#include <vector>

/// The daily missions: a set from a five-day cycle, handed out for 24 hours at a time. Counts reported events by
/// tag like the achievements, shows a toast whenever a mission completes, and keeps the current day's set in
/// "DailyEventsData.json" in the writable directory (the asset of the same name holds all five days).
class DailyMissionManager {
public:
    /// Name of the mission file, in the writable directory and among the assets.
    static constexpr const char* kFileName = "DailyEventsData.json";

    /// Returns the singleton; the first call builds it and settles the day (which may hand out a new set).
    static DailyMissionManager* getInstance();
    /// Drops the singleton so that the next getInstance() settles the day afresh (tests; the game never calls it).
    static void destroyInstance();
    virtual ~DailyMissionManager();

    static DailyMissionManager* m_PtrDailyMissionManager;

    /// Loads the current day's missions (replacing any loaded before).
    void LoadDailyMissionsJson();
    /// Reports `n` events of `tag` to every mission not completed yet.
    void OnDailyMissionUpdate(const std::string& tag, int n);
    /// Evaluates every mission (announcing those that reached their target); true when all are completed.
    bool CheckAllDailyMissionsComplete();
    /// Saves the file and shows the named mission's toast.
    void CheckAndUnlockDailyMission(const std::string& name);
    /// Adds the toast of the named mission to the running scene (nothing when no scene runs).
    void createMissionToast(const std::string& name);
    /// Writes the current day's set; returns false when it could not be replaced (the previous copy stays whole).
    bool SaveMissions();
    /// Saves the file when the player leaves the app.
    void OnApplicationQuit() { SaveMissions(); }

    /// Returns the missions in file order (still owned by the manager).
    std::vector<DailyMissionObserver*> GetDailyMissions() const { return m_observers.pointers(); }
    /// Returns how many completed missions wait for their reward to be claimed (evaluating may announce).
    int getCountOfDailyMissionsToClaim() { return m_observers.countToClaim(); }
    /// Returns true when there are missions and every reward is claimed.
    bool checkAllDailyMissionsClaimed() const { return m_observers.allClaimed(); }
    /// Returns true when the reward of the mission at `index` is claimed (false outside the list).
    bool checkIsDailyMissionClaimed(int index) const { return m_observers.isClaimed(index); }
    /// Marks the reward of the mission at `index` claimed and saves (nothing outside the list).
    void updateDailyMissionClaimed(int index);

    /// Compares the stored start of the set with now and makes the next day due when more than a day passed.
    void CheckDailyMissionAvailability();
    /// Makes the next day of the cycle due; its set is handed out when the manager is next created (the mission
    /// screen's countdown calls this when the 24 hours run out while the app is open).
    static void makeNextDayDue();
    /// Keeps "MISSION_DAY" in the cycle and picks the day key from it.
    void checkForDailyMissionDay();
    /// Removes the live mission file so that the next load takes the asset's set.
    void clearPreviousDayMissionsData();
    /// Returns the day key of the current set, "Day1" to "Day5".
    const std::string& getDayKey() const { return m_strDayKey; }

private:
    DailyMissionManager();
    // Appends the goals of `text`; false when it holds none (unparseable, wrong root or no usable element).
    bool loadFromText(const std::string& text);

    GoalList<DailyMissionObserver> m_observers;
    std::string m_strDayKey = "Day1";
};
