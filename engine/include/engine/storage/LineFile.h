#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A file of text lines that only grows at its end, such as an event journal: every line starts on a line of its
/// own (also after a last line torn by a crash), and once the file passes a size it becomes FILE.1 (replacing the
/// older one) and a new file starts, as the log does.
class LineFile {
public:
    /// The size a line file reaches before it is rotated.
    static constexpr uint64_t kDefaultMaxBytes = 1u << 20;

    /// Appends `line` and a line end to `path`; returns false when it could not be written.
    static bool append(const std::string& path, const std::string& line, uint64_t maxBytes = kDefaultMaxBytes);
};

} // namespace engine
