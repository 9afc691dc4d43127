#pragma once

#include <functional>

namespace engine {

/// The writable directory on IndexedDB (mounted and read by WebStorage.js before main): notices what changed in it
/// and writes it back.
class WebStorage {
public:
    /// Returns true when a file under the directory changed since the last flush (or the mount); while the storage
    /// refuses writes, only every few seconds.
    static bool hasChanges();
    /// Writes the directory to IndexedDB; `done` runs once it is stored (or failed), on the main thread.
    static void flush(std::function<void()> done);
    /// Returns true when the browser refused the storage when the page mounted it.
    static bool wasRefused();
    /// Marks the storage as failing (it was refused when the page mounted it).
    static void reportFailure();
    /// Returns true from a refused storage or a failed flush until a flush succeeds.
    static bool isFailing();
};

} // namespace engine
