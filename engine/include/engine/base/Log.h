#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// How much a log line matters, most first.
enum class LogLevel { Error = 0, Warning = 1, Info = 2, Debug = 3 };

/// Returns the printf-style formatting of `format` with its arguments as a string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes one printf-style line to the engine log at info level.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one printf-style line to the engine log at error level.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one printf-style line to the engine log at warning level.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one printf-style line to the engine log at debug level (the game's running commentary).
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Where log lines go: every line to the log file when one is set, and to standard error those at or above the
/// terminal level ("[engine] " first, with the level named for warnings and errors). Safe from any thread.
class Log {
public:
    /// Writes `text` as one line at `level`.
    static void write(LogLevel level, const std::string& text);
    /// Prints lines up to `level` on the terminal (warnings and errors unless changed).
    static void setTerminalLevel(LogLevel level);
    /// Returns the terminal level.
    static LogLevel getTerminalLevel();
    /// Appends every line to `path`; once it passes `maxBytes` it becomes `path`.1 (replacing the older one) and a
    /// new file starts, so the two never hold much more than twice that. An empty path stops the file.
    static bool setFile(const std::string& path, uint64_t maxBytes = kDefaultMaxBytes);
    /// The size a log file reaches before it is rotated.
    static constexpr uint64_t kDefaultMaxBytes = 1u << 20;
};

} // namespace engine
