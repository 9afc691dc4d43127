#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Replaces whole files so that a reader, a crash or a full disk never leaves a part of one.
///
/// The bytes go to a temporary file in the target's directory, every write is checked, the file is flushed to the
/// disk (fsync) and renamed over the target, then the directory is flushed so the rename itself survives a power
/// cut. On failure the target is left as it was and the temporary file is removed. A target that is a device or a
/// pipe (say /dev/stdout) is written in place, still with every write checked. A symbolic link is followed, so the
/// file it points to is replaced and the link stays.
class AtomicFile {
public:
    /// Replaces the file at `path` with `size` bytes from `data`; returns false, with the reason in `error` when
    /// given, when the file could not be replaced.
    static bool write(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
    /// Replaces the file at `path` with `text`; returns false when the file could not be replaced.
    static bool write(const std::string& path, std::string_view text, std::string* error = nullptr);
    /// Removes the temporary files that writes into `directory` left when their process died mid-write; only
    /// for a caller that knows no other process writes there now (say, one holding a `DirectoryLock`). Returns
    /// how many it removed.
    static int removeLeftovers(const std::string& directory);
};

} // namespace engine
