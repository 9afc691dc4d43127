/*
 * Puts a layer between SQLite and its default file layer that can make chosen operations return an
 * error code. The constructor copies the real layer's table, replaces some entries and registers
 * the copy as the default. Opening a file then gives SQLite a method table whose faultable methods
 * ask injected() first and otherwise forward to the real file. All open files share one global
 * fault, set by fail(). Only one FaultyVfs may live at a time, since a second would take the first
 * for the real layer and forward to itself.
 */
#include "FaultyVfs.h"

#include <cstring>

namespace engine::testing {

namespace {
// A code of SQLITE_OK means no fault. remaining counts down to 0, where the fault is spent; a
// negative value never runs out.
struct Fault {
    int code = SQLITE_OK;
    int where = 0;
    int remaining = 0;
    int hits = 0;
};

Fault g_fault;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

// Our file record, with the real layer's record right behind it.
struct File {
    // Has to come first, because SQLite passes a pointer to this member and the methods cast it
    // back to File.
    sqlite3_file base;
    // this + 1 is the first byte after this record. The room is there because szOsFile asks SQLite
    // for both sizes together.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real();
}

// Decides whether an operation fails, and leaves rc alone if it does not. With remaining at 2, two
// matching calls fail and the third goes through; operations outside the fault's mask use up
// nothing.
bool injected(int where, int& rc) {
    if (g_fault.code == SQLITE_OK || !(g_fault.where & where) || g_fault.remaining == 0) return false;
    if (g_fault.remaining > 0) --g_fault.remaining;
    ++g_fault.hits;
    rc = g_fault.code;
    return true;
}

// Returns from the method it is used in, so a failed operation never reaches the real file.
#define FAULT(where)                                                                                                   \
    do {                                                                                                               \
        int rc_ = SQLITE_OK;                                                                                           \
        if (injected(where, rc_)) return rc_;                                                                          \
    } while (0)

void fillMethods(int version) {
    std::memset(&g_methods, 0, sizeof g_methods);
    // SQLite reads the version to learn which methods it may call, so it must match the real
    // file's: shared memory needs 2, memory maps need 3.
    g_methods.iVersion = version;
    g_methods.xClose = [](sqlite3_file* f) {
        const int rc = realOf(f)->pMethods->xClose(realOf(f));
        return rc;
    };
    g_methods.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        FAULT(FaultyVfs::Read);
        return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
    };
    g_methods.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        FAULT(FaultyVfs::Write);
        return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
    };
    g_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        FAULT(FaultyVfs::Write);
        return realOf(f)->pMethods->xTruncate(realOf(f), size);
    };
    g_methods.xSync = [](sqlite3_file* f, int flags) {
        FAULT(FaultyVfs::Sync);
        return realOf(f)->pMethods->xSync(realOf(f), flags);
    };
    g_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return realOf(f)->pMethods->xFileSize(realOf(f), size);
    };
    g_methods.xLock = [](sqlite3_file* f, int level) {
        FAULT(FaultyVfs::Lock);
        return realOf(f)->pMethods->xLock(realOf(f), level);
    };
    g_methods.xUnlock = [](sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); };
    g_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
    };
    g_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
    };
    g_methods.xSectorSize = [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
    g_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
    };
    if (version < 2) return;
    g_methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        FAULT(FaultyVfs::Shm);
        return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
    };
    g_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        // Only taking a lock can fail. A failed release would leave the lock held in the real
        // layer.
        if (flags & SQLITE_SHM_LOCK) FAULT(FaultyVfs::Lock);
        return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
    };
    g_methods.xShmBarrier = [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); };
    g_methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
        return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
    };
    if (version < 3) return;
    g_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        // Reads through memory maps would slip past the read faults.
        *out = nullptr;
        (void)f, (void)offset, (void)amount;
        return SQLITE_OK;
    };
    g_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return realOf(f)->pMethods->xUnfetch(realOf(f), offset, page);
    };
}
} // namespace

FaultyVfs::FaultyVfs() {
    g_fault = Fault{};
    g_real = sqlite3_vfs_find(nullptr);
    // Starting from a copy keeps the real layer's functions and data for the entries not replaced
    // below.
    g_vfs = *g_real;
    g_vfs.zName = "faulty";
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        // SQLite closes a file whose pMethods is set even if opening it failed, so this stays null
        // until the real open has succeeded.
        file->pMethods = nullptr;
        FAULT(FaultyVfs::Open);
        sqlite3_file* real = reinterpret_cast<File*>(file)->real();
        const int rc = g_real->xOpen(g_real, name, real, flags, outFlags);
        if (rc == SQLITE_OK && real->pMethods) {
            fillMethods(real->pMethods->iVersion);
            file->pMethods = &g_methods;
        }
        return rc;
    };
    // Real functions get g_real, the table they belong to, and not the copy. Deletion and access
    // checks have no Where bit, so no fault hits them.
    g_vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); };
    g_vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
        return g_real->xAccess(g_real, name, flags, out);
    };
    g_vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return g_real->xFullPathname(g_real, name, size, out);
    };
    sqlite3_vfs_register(&g_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&g_vfs);
    // The real layer was never unregistered; registering it again makes it the default once more.
    sqlite3_vfs_register(g_real, 1);
}

void FaultyVfs::fail(int code, int where, int times) {
    g_fault.code = code;
    g_fault.where = where;
    g_fault.remaining = times;
    // The count restarts with each new fault, and heal() comes through here too, so hits() has to
    // be read before healing.
    g_fault.hits = 0;
}

int FaultyVfs::hits() const {
    return g_fault.hits;
}

} // namespace engine::testing
