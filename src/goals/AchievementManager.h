#pragma once

#include "goals/AchievementObserver.h"
#include "goals/GoalList.h"

#include <string>
#include <vector>

/// The long-term achievements: counts reported events by tag, unlocks each achievement once with a toast, keeps
/// the claim state, and stores everything in "AchievementsData.json" in the writable directory (the asset of the
/// same name is the first copy). One list for all languages.
class AchievementManager {
public:
    /// Name of the achievement file, in the writable directory and among the assets.
    static constexpr const char* kFileName = "AchievementsData.json";

    /// Returns the singleton; the first call builds it and loads the file.
    static AchievementManager* getInstance();
    /// Drops the singleton so that the next getInstance() loads afresh (tests; the game never calls it).
    static void destroyInstance();
    virtual ~AchievementManager();

    static AchievementManager* m_PtrAchievementManager;

    /// Does nothing: the file is loaded when the singleton is built.
    void LoadAchievementJson() {}
    /// Reports `n` events of `tag` to every achievement not completed yet.
    void OnAchievementUpdate(const std::string& tag, int n);
    /// Evaluates every achievement (unlocking those that reached their target); true when all are completed.
    bool CheckAllAchievementsComplete();
    /// Unlocks the named achievement: the first time its toast is shown; the file is saved either way.
    void CheckAndUnlockAchievement(const std::string& name);
    /// Adds the toast of the named achievement to the running scene (nothing when no scene runs).
    void createAchievementToast(const std::string& name);
    /// Writes the file; returns false when it could not be replaced (the previous copy then stays whole).
    bool SaveAchievements();
    /// Saves the file when the player leaves the app.
    void OnApplicationQuit() { SaveAchievements(); }

    /// Returns the achievements in file order (still owned by the manager).
    std::vector<AchievementObserver*> GetAchievements() const { return m_observers.pointers(); }
    /// Returns how many achievements are completed (evaluating may unlock).
    int getCompletedAchievementsCount() { return m_observers.completedCount(); }
    /// Returns how many completed achievements wait for their reward to be claimed (evaluating may unlock).
    int getCountOfAchievementsToClaim() { return m_observers.countToClaim(); }
    /// Returns true when there are achievements and every reward is claimed.
    bool checkAllAchievementsClaimed() const { return m_observers.allClaimed(); }
    /// Returns true when the reward of the achievement at `index` is claimed (false outside the list).
    bool checkIsAchievementClaimed(int index) const { return m_observers.isClaimed(index); }
    /// Marks the reward of the achievement at `index` claimed and saves (nothing outside the list).
    void updateAchievementClaimed(int index);

private:
    AchievementManager();
    // Appends the goals of `text`; false when it holds none (unparseable, wrong root or no usable element).
    bool loadFromText(const std::string& text);

    GoalList<AchievementObserver> m_observers;
};
