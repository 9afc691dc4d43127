#pragma once

#include <string>

namespace engine {

/// Keeps a directory for one process: an exclusive lock on a lock file inside it. The kernel drops the lock when
/// the process ends in any way, so a crash never leaves the directory locked.
class DirectoryLock {
public:
    /// What `acquire` found.
    enum class Result { Acquired, InUse, Unavailable };

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    /// Takes the lock on `directory`/`fileName` without waiting: InUse when another process holds it, Unavailable
    /// when the lock file cannot be made (say, a read-only directory).
    Result acquire(const std::string& directory, const std::string& fileName);
    /// Returns the process id the holder wrote into the lock file, or 0 when unknown.
    int holderPid() const { return m_holderPid; }
    /// Releases the lock (also done by the destructor).
    void release();

private:
    int m_fd = -1;
    int m_holderPid = 0;
};

} // namespace engine
