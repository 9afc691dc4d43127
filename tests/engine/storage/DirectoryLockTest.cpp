/*
 * Checks that a lock on a directory admits one process at a time and is freed by release or by the
 * holder's death. Forked children act as the other process and report through pipes, which also
 * order the steps between parent and child. Besides the plain outcome, the tests cover places that
 * cannot be locked and a read-only directory, which gets its own result but still excludes others.
 */
#include "support/TempDir.h"

#include "engine/storage/DirectoryLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// What another process finds when it tries the lock on `directory` now.
DirectoryLock::Result tryFromAnotherProcess(const std::string& directory, int* holder = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return DirectoryLock::Result::Unavailable;
    const pid_t child = fork();
    if (child == 0) {
        DirectoryLock lock;
        // Elements of a braced list are evaluated left to right, so acquire has run by the time
        // holderPid is asked.
        const int answer[2] = {static_cast<int>(lock.acquire(directory, "app.lock")), lock.holderPid()};
        // The child leaves without running destructors; the lock it may have gained ends with the
        // process.
        _exit(write(fds[1], answer, sizeof answer) == sizeof answer ? 0 : 1);
    }
    int answer[2] = {static_cast<int>(DirectoryLock::Result::Unavailable), 0};
    if (read(fds[0], answer, sizeof answer) != sizeof answer) answer[0] = -1;
    close(fds[0]);
    close(fds[1]);
    // Waiting for the child to end makes sure that its lock is gone before the caller tries again.
    waitpid(child, nullptr, 0);
    if (holder) *holder = answer[1];
    return static_cast<DirectoryLock::Result>(answer[0]);
}

TEST(DirectoryLock, OneProcessHoldsTheDirectoryUntilItReleasesOrDies) {
    testing::TempDir dir;
    {
        DirectoryLock lock;
        ASSERT_EQ(lock.acquire(dir.path(), "app.lock"), DirectoryLock::Result::Acquired);
        int holder = 0;
        EXPECT_EQ(tryFromAnotherProcess(dir.path(), &holder), DirectoryLock::Result::InUse);
        EXPECT_EQ(holder, getpid());
        lock.release();
        EXPECT_EQ(tryFromAnotherProcess(dir.path()), DirectoryLock::Result::Acquired);
    }

    // A holder killed outright: the kernel drops its lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        DirectoryLock lock;
        const char ok = lock.acquire(dir.path(), "app.lock") == DirectoryLock::Result::Acquired ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        // Keeps the child alive, and with it the lock, until the signal arrives.
        pause();
        _exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried the lock, so the attempt below cannot come too early.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    DirectoryLock mine;
    // The same object is used again after the holder's death, so a refused attempt must leave it
    // fit for another.
    EXPECT_EQ(mine.acquire(dir.path(), "app.lock"), DirectoryLock::Result::InUse);
    kill(holder, SIGKILL);
    // Sending the signal does not wait for the process to end; without this wait the next attempt
    // could still find the lock held.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(mine.acquire(dir.path(), "app.lock"), DirectoryLock::Result::Acquired);
    EXPECT_EQ(DirectoryLock().acquire(dir.file("missing"), "app.lock"), DirectoryLock::Result::Unavailable);
}

TEST(DirectoryLock, WhatCannotBeLockedIsSaidAndAReadOnlyDirectoryIsStillKeptForOne) {
    testing::TempDir dir;
    mkdir(dir.file("lock-is-a-directory").c_str(), 0755);
    // A directory occupies the name of the lock file, so the file cannot be opened for writing
    // there.
    mkdir(dir.file("lock-is-a-directory/app.lock").c_str(), 0755);
    std::ofstream(dir.file("a-file")) << "not a directory";
    for (const std::string& place : {dir.file("missing"), dir.file("lock-is-a-directory"), dir.file("a-file")}) {
        DirectoryLock lock;
        EXPECT_EQ(lock.acquire(place, "app.lock"), DirectoryLock::Result::Unavailable) << place;
        EXPECT_FALSE(lock.failure().empty()) << place;
    }

    const std::string readOnly = dir.file("read-only");
    mkdir(readOnly.c_str(), 0555);
    // Root may write despite mode 0555, which would make the expected ReadOnly result impossible.
    if (access(readOnly.c_str(), W_OK) == 0)
        GTEST_SKIP() << "permissions do not bind this user (root); "
                        "the read-only case runs in the launch tests";
    DirectoryLock lock;
    ASSERT_EQ(lock.acquire(readOnly, "app.lock"), DirectoryLock::Result::ReadOnly);
    // ReadOnly still means that the lock is held: another process gets InUse now, and ReadOnly
    // itself once it is released.
    EXPECT_EQ(tryFromAnotherProcess(readOnly), DirectoryLock::Result::InUse);
    lock.release();
    EXPECT_EQ(tryFromAnotherProcess(readOnly), DirectoryLock::Result::ReadOnly);
}

} // namespace
} // namespace engine
