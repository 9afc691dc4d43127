/*
 * Drives the Preferences store through failing file operations and real lock contention, and
 * checks that neither loses a value nor gets the file moved aside as damaged. The fixture installs
 * FaultyVfs before it opens the store, so the store's SQLite calls pass through it. The fault
 * tests fill the store, switch a fault on, set values while it lasts, then heal it and reopen the
 * file to compare. The contention test runs plain processes without the fault layer. Preferences
 * is one shared instance, so it is closed at the end of each test.
 */
#include "support/FaultyVfs.h"
#include "support/TempDir.h"

#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using testing::FaultyVfs;

struct Fault {
    const char* what;
    int code;
    int where;
    int times; // negative: until healed
};

class PreferencesFaultTest : public ::testing::Test {
protected:
    // The tests also call this at the start of each case: it reopens the store and puts back what
    // the last case changed, such as Coins from 231 to 222.
    void SetUp() override {
        ASSERT_TRUE(prefs->openAt(path));
        prefs->setIntegerForKey("Coins", 222);
        prefs->setIntegerForKey("level", 7);
        prefs->setStringForKey("Language", "HINDI");
        prefs->setSaveFailureHandler([this] { ++warnings; });
    }
    void TearDown() override {
        // Healed first so that closing the store does not meet the fault. The handler is dropped
        // because it captures this fixture, which the Preferences instance outlives.
        vfs.heal();
        prefs->setSaveFailureHandler(nullptr);
        prefs->close();
    }
    bool anythingMovedAside() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().string().find(".damaged") != std::string::npos) return true;
        }
        return false;
    }
    // After healing and a save point, a fresh open must show every value from before and every set since.
    void expectEverythingStored(int coins, const char* language) {
        vfs.heal();
        prefs->flush();
        EXPECT_FALSE(prefs->hasUnsavedValues());
        ASSERT_TRUE(prefs->openAt(path));
        EXPECT_FALSE(prefs->recoveredFromDamage());
        EXPECT_EQ(prefs->getIntegerForKey("Coins"), coins);
        EXPECT_EQ(prefs->getIntegerForKey("level"), 7);
        EXPECT_EQ(prefs->getStringForKey("Language"), language);
        EXPECT_FALSE(anythingMovedAside());
    }

    testing::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    FaultyVfs vfs;
    Preferences* prefs = Preferences::getInstance();
    int warnings = 0;
};

TEST_F(PreferencesFaultTest, ASaveThatFailsKeepsTheFileAndWritesAgainAtTheNextSavePoint) {
    const Fault faults[] = {
        {"full disk", SQLITE_FULL, FaultyVfs::Write | FaultyVfs::Sync, -1},
        {"I/O error", SQLITE_IOERR_WRITE, FaultyVfs::Write | FaultyVfs::Sync, -1},
        {"read-only", SQLITE_READONLY, FaultyVfs::Write, -1},
        {"busy a moment", SQLITE_BUSY, FaultyVfs::Lock, 3},
        {"locked a moment", SQLITE_LOCKED, FaultyVfs::Lock, 2},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        SetUp();
        warnings = 0;
        // A lasting fault must leave values unsaved and warn once. One that clears after a few
        // lock attempts must be waited out inside the set, so nothing stays unsaved and no warning
        // comes.
        const bool lasting = f.times < 0;
        vfs.fail(f.code, f.where, f.times);
        prefs->setIntegerForKey("Coins", 230);
        prefs->setStringForKey("Language", "TAMIL");
        prefs->setBoolForKey("gone", true);
        prefs->deleteValueForKey("gone");
        EXPECT_GT(vfs.hits(), 0) << "the fault was never hit";
        EXPECT_EQ(prefs->getIntegerForKey("Coins"), 230) << "the game plays on with its values";
        EXPECT_EQ(prefs->hasUnsavedValues(), lasting);
        EXPECT_EQ(warnings, lasting ? 1 : 0) << "one warning per failing spell, none for a wait";
        prefs->setIntegerForKey("Coins", 231);
        EXPECT_EQ(warnings, lasting ? 1 : 0);
        EXPECT_FALSE(anythingMovedAside());
        expectEverythingStored(231, "TAMIL");
        EXPECT_FALSE(prefs->hasKey("gone"));
    }
}

TEST_F(PreferencesFaultTest, ALaunchOnAFailingDiskKeepsTheStoreAndItsValues) {
    const int everything = FaultyVfs::Open | FaultyVfs::Read | FaultyVfs::Write | FaultyVfs::Sync | FaultyVfs::Shm;
    const struct {
        Fault fault;
        bool readable; // the stored values can still be read while the fault lasts
    } cases[] = {
        {{"full disk", SQLITE_FULL, FaultyVfs::Write | FaultyVfs::Sync | FaultyVfs::Shm, -1}, true},
        {{"read-only", SQLITE_READONLY, FaultyVfs::Write | FaultyVfs::Shm, -1}, true},
        {{"I/O error on everything", SQLITE_IOERR, everything, -1}, false},
        {{"busy a moment", SQLITE_BUSY, FaultyVfs::Lock, 4}, true},
        {{"locked a moment", SQLITE_LOCKED, FaultyVfs::Lock, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault.what);
        SetUp();
        // Closed before the fault starts, so that the open itself has to face it.
        prefs->close();
        warnings = 0;
        vfs.fail(c.fault.code, c.fault.where, c.fault.times);
        const bool opened = prefs->openAt(path);
        // Under a lasting fault openAt returns false even where the stored values can be read:
        // with a full disk Coins still reads 222.
        EXPECT_EQ(opened, c.fault.times >= 0);
        EXPECT_FALSE(prefs->recoveredFromDamage());
        EXPECT_EQ(prefs->getIntegerForKey("Coins", -1), c.readable ? 222 : -1);
        prefs->setIntegerForKey("Coins", 240);
        EXPECT_EQ(warnings, opened ? 0 : 1);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(anythingMovedAside());
        // In the unreadable case this open never saw level or Language, yet both must be there
        // afterwards. The new Coins value has to be added to the stored ones, not saved as a
        // replacement for the whole file.
        expectEverythingStored(240, "HINDI");
    }
}

// Real contention, no injected fault: processes that create and open one fresh store at the same moment wait for
// each other; none takes the other's lock for damage, and every value each of them set is there afterwards.
TEST(PreferencesContention, ProcessesOpeningOneFreshStoreTogetherKeepEveryValue) {
    constexpr int kProcesses = 4;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testing::TempDir dir;
        const std::string path = dir.file("prefs.sqlite");
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The read below ends only when every write end is closed, so each child drops its
                // own copy and the parent's close becomes the start signal.
                close(go[1]);
                char start = 0;
                if (read(go[0], &start, 1) != 0) _exit(4); // released together when the parent closes the pipe
                Preferences* mine = Preferences::getInstance();
                if (!mine->openAt(path) || mine->recoveredFromDamage()) _exit(2);
                for (int n = 0; n < 10; ++n)
                    mine->setIntegerForKey("p" + std::to_string(i) + "-" + std::to_string(n), n);
                // _exit runs no destructors, so the child's copy of dir does not delete the
                // directory the other processes still use.
                _exit(mine->hasUnsavedValues() ? 3 : 0);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        Preferences* prefs = Preferences::getInstance();
        ASSERT_TRUE(prefs->openAt(path));
        EXPECT_EQ(prefs->entries().size(), size_t{kProcesses} * 10);
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
        // Closed before the next round forks, since an SQLite connection must not be carried into
        // a child process.
        prefs->close();
    }
}

TEST_F(PreferencesFaultTest, AWriteLogNeverGrowsPastItsLimit) {
    // Rewriting 50 keys keeps the values at 50 * 200 = 10,000 bytes, but a log that is never reset
    // keeps growing: at one 4096-byte page per set, 3000 sets make about 12 MB, far over the 1 MiB
    // checked here.
    for (int i = 0; i < 3000; ++i)
        prefs->setStringForKey("k" + std::to_string(i % 50), std::string(200, static_cast<char>('a' + i % 26)));
    prefs->flush();
    EXPECT_LT(std::filesystem::file_size(path + "-wal"), 1u << 20);
}

} // namespace
} // namespace engine
