#pragma once

#include <string>

namespace engine {

/// Keeps a directory for one process: an exclusive lock on a lock file inside it (on the directory itself when it
/// cannot be written and has no lock file). The kernel drops the lock when the process ends in any way, so a crash
/// never leaves the directory locked.
class DirectoryLock {
public:
    /// What `acquire` found.
    enum class Result { Acquired, ReadOnly, InUse, Unavailable };

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    /// Takes the lock on `directory`/`fileName` without waiting: ReadOnly when it is held but the directory cannot
    /// be written, InUse when another process holds it, Unavailable when it cannot be taken at all (no directory,
    /// a lock file that is no file).
    Result acquire(const std::string& directory, const std::string& fileName);
    /// Returns the process id the holder wrote into the lock file, or 0 when unknown.
    int holderPid() const { return m_holderPid; }
    /// Returns why the last `acquire` gave Unavailable (the system's words), or empty.
    const std::string& failure() const { return m_failure; }
    /// Releases the lock (also done by the destructor).
    void release();

private:
    int m_fd = -1;
    int m_holderPid = 0;
    std::string m_failure;
};

} // namespace engine
