#pragma once

#include <sqlite3.h>

namespace engine::testing {

/// An SQLite file layer that wraps the default one and fails chosen operations with a chosen code, the way a full
/// disk, a broken disk, a read-only mount or another process holding the file would. Installed as the default layer
/// while it lives, so every connection the code under test opens goes through it.
class FaultyVfs {
public:
    /// Operations a fault can hit (combine with |).
    enum Where : int {
        Open = 1,  // creating or opening any file
        Read = 2,  // reads
        Write = 4, // writes and truncation
        Sync = 8,  // fsync
        Lock = 16, // file and shared-memory locks
        Shm = 32,  // mapping the shared-memory file
    };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// Fails the operations in `where` with `code`, the next `times` of them (all of them when negative).
    void fail(int code, int where, int times = -1);
    /// Lets every operation through again.
    void heal() { fail(SQLITE_OK, 0); }
    /// Returns how many operations the fault has hit so far.
    int hits() const;
};

} // namespace engine::testing
