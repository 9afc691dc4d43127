#include "GoalFixtures.h"
#include "GoalsTestEnv.h"

#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"
#include "goals/DayRule.h"
#include "goals/GoalFile.h"

#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// One goal engine seen from the outside: its file, a report that completes nothing, a save, and its list size.
struct Engine {
    const char* name;
    const char* file;
    const char* fixture;
    std::function<void()> launch;
    std::function<void()> reportOne;
    std::function<bool()> save;
    std::function<size_t()> size;
};

const Engine kEngines[] = {
    {"achievements", AchievementManager::kFileName, kAchievementsFixture,
     [] {
         GoalsTestEnv::dropGoalEngines();
         AchievementManager::getInstance()->LoadAchievementJson();
     },
     [] { AchievementManager::getInstance()->OnAchievementUpdate("words", 1); },
     [] { return AchievementManager::getInstance()->SaveAchievements(); },
     [] { return AchievementManager::getInstance()->GetAchievements().size(); }},
    {"missions", DailyMissionManager::kFileName, kMissionsFixture,
     [] {
         GoalsTestEnv::dropGoalEngines();
         DailyMissionManager::getInstance()->LoadDailyMissionsJson();
     },
     [] { DailyMissionManager::getInstance()->OnDailyMissionUpdate("words", 1); },
     [] { return DailyMissionManager::getInstance()->SaveMissions(); },
     [] { return DailyMissionManager::getInstance()->GetDailyMissions().size(); }},
};

class GoalFileSafetyTest : public ::testing::Test {
protected:
    // A mission set handed out just now, so that launches keep the live mission file.
    void SetUp() override {
        engine::Preferences::getInstance()->setBoolForKey("DailyMissionAvailable", false);
        engine::Preferences::getInstance()->setStringForKey("MISSION_START_TIME", DayRule::formatMoment(env.now()));
    }

    GoalsTestEnv env;
};

// The child runs out of file space in the middle of its save: by default the kernel kills it there (SIGXFSZ),
// and with the signal ignored the write fails instead. Either way the previous copy must stay as it was.
TEST_F(GoalFileSafetyTest, SaveCutShortByAKilledProcessOrAFullDiskKeepsThePreviousFile) {
    for (const Engine& engine : kEngines) {
        for (const bool ignoreSignal : {false, true}) {
            SCOPED_TRACE(std::string(engine.name) + (ignoreSignal ? ", write fails" : ", process killed"));
            env.writeAsset(engine.file, engine.fixture);
            std::filesystem::remove(env.livePath(engine.file));
            engine.launch();
            engine.reportOne();
            ASSERT_TRUE(engine.save());
            const std::string previous = env.readLive(engine.file);
            ASSERT_GT(previous.size(), 64u);

            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (ignoreSignal) std::signal(SIGXFSZ, SIG_IGN);
                engine.reportOne();
                const rlimit limit{64, 64};
                setrlimit(RLIMIT_FSIZE, &limit);
                _exit(engine.save() ? 0 : 3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            if (ignoreSignal) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the failed save was reported";
            } else {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
            }
            EXPECT_EQ(env.readLive(engine.file), previous);
            engine.launch();
            EXPECT_GT(engine.size(), 0u);
        }
    }
}

// A live copy with at least one usable element keeps those; one with none (garbage, a wrong root, wrong types,
// deep nesting, a cut) is kept aside and the shipped list comes back, so no damage switches the goals off.
TEST_F(GoalFileSafetyTest, HostileFilesLoadWithoutCrashingAndDamagedOnesRestoreTheShippedList) {
    const std::string good =
        R"({"Name":"Spell 25 words","KeyTag":"words","CurrCount":1,"Target":2,"Reward":50,"RewardClaimed":false,"Status":false})";
    const std::string deep = std::string(100000, '[') + std::string(100000, ']'); // under the size limit
    const struct {
        const char* why;
        std::string root; // the live copy; %s stands for the engine's member name
        size_t usable;    // elements kept from it; 0: damaged, the shipped list loads
    } cases[] = {
        {"mixed", R"({"%s":[)" + good + R"(,5,null,"x",[],{},)" + good + "]}", 2},
        {"wrong member types",
         R"({"%s":[{"Name":"a","KeyTag":"b","CurrCount":"1","Target":2,"Reward":0,"RewardClaimed":0,)"
         R"("Status":0},)" +
             good + "]}",
         1},
        {"huge and negative numbers",
         R"({"%s":[{"Name":"a","KeyTag":"b","CurrCount":1e300,"Target":2,"Reward":0,)"
         R"("RewardClaimed":false,"Status":false},{"Name":"a","KeyTag":"b","CurrCount":0,)"
         R"("Target":-3,"Reward":0,"RewardClaimed":false,"Status":false},)" +
             good + "]}",
         1},
        {"deeply nested", R"({"%s":[)" + deep + "," + good + "]}", 1},
        {"deeply nested, unclosed", std::string(200000, '['), 0},
        {"garbage", "\x89PNG\r\n not json at all", 0},
        {"wrong root", "[1,2,3]", 0},
        {"member of the wrong type", R"({"%s":{"Name":"a"}})", 0},
        {"member missing", R"({"Other":[]})", 0},
        {"no usable element, as an earlier fault saved it", R"({"%s":[]})", 0},
        {"only unusable elements", R"({"%s":[5,{"Name":1}]})", 0},
    };
    for (const Engine& engine : kEngines) {
        env.writeAsset(engine.file, engine.fixture);
        std::filesystem::remove(env.livePath(engine.file));
        engine.launch();
        const size_t shipped = engine.size();
        ASSERT_GT(shipped, 0u);
        const std::string key = engine.file == std::string(AchievementManager::kFileName) ? "Achievements" : "Day1";
        const std::string aside = env.livePath(engine.file) + GoalFile::DAMAGED_SUFFIX;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(engine.name) + ": " + c.why);
            std::string text = c.root;
            if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, key);
            std::filesystem::remove(aside);
            env.writeLive(engine.file, text);
            engine.launch();
            EXPECT_EQ(engine.size(), c.usable ? c.usable : shipped);
            EXPECT_EQ(std::filesystem::exists(aside), c.usable == 0);
            if (c.usable == 0) {
                EXPECT_FALSE(env.hasLive(engine.file)) << "the damaged copy is no longer the live one";
                ASSERT_TRUE(engine.save());
                engine.launch();
                EXPECT_EQ(engine.size(), shipped) << "the next launch reads the restored list";
            }
        }
        // Every cut of a good file is no JSON: the shipped list loads instead.
        const std::string full = engine.fixture;
        for (size_t length = 1; length < full.size(); length += 3) {
            env.writeLive(engine.file, full.substr(0, length));
            engine.launch();
            EXPECT_EQ(engine.size(), shipped) << "cut at " << length;
        }
    }
}

TEST_F(GoalFileSafetyTest, AnOversizedFileIsSetAsideUnreadAndTheShippedListLoads) {
    for (const Engine& engine : kEngines) {
        SCOPED_TRACE(engine.name);
        env.writeAsset(engine.file, engine.fixture);
        std::filesystem::remove(env.livePath(engine.file));
        engine.launch();
        const size_t shipped = engine.size();
        // A valid file just over the limit: only its size can condemn it.
        std::string big = engine.fixture;
        big.insert(big.size() - 1, "," + std::string("\"pad\":\"") + std::string(GoalFile::MAX_BYTES, 'x') + "\"");
        env.writeLive(engine.file, big);
        engine.launch();
        EXPECT_EQ(engine.size(), shipped);
        EXPECT_TRUE(std::filesystem::exists(env.livePath(engine.file) + GoalFile::DAMAGED_SUFFIX));
        std::filesystem::remove(env.livePath(engine.file) + GoalFile::DAMAGED_SUFFIX);
    }
}
} // namespace
