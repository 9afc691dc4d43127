/*
 * Formats messages and writes them to the terminal and, once setFile has named one, to a log file.
 * The log functions build their text with vformat and end in Log::write, which does the output
 * under the one mutex in LogState. The terminal level filters stderr only; the file receives every
 * level. When the file has reached its size limit it is renamed and a new one begun.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::string vformat(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and args is left for the real write.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero is empty text and a negative size a formatting error; both give an empty string.
    if (size <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(size));
}

struct LogState {
    std::mutex mutex;
    LogLevel terminal = LogLevel::Warning;
    std::string path;
    std::FILE* file = nullptr;
    uint64_t written = 0;
    uint64_t maxBytes = Log::kDefaultMaxBytes;
};

LogState& state() {
    static LogState instance;
    return instance;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Error:
        return "error";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Info:
        return "info";
    case LogLevel::Debug:
        return "debug";
    }
    return "info";
}

// Called with the lock held.
void openFile(LogState& s) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(s.path, error);
    // An existing file is appended to, so its present size counts towards the limit; one that does
    // not exist yet counts as 0.
    s.written = error ? 0 : size;
    s.file = std::fopen(s.path.c_str(), "a");
}

void rotate(LogState& s) {
    std::fclose(s.file);
    std::error_code error;
    // An earlier ".1" file is replaced, so one older log is kept.
    std::filesystem::rename(s.path, s.path + ".1", error);
    if (error) std::filesystem::remove(s.path, error); // never grow without bound
    openFile(s);
}

void writeFormatted(LogLevel level, const char* format, va_list args) {
    Log::write(level, vformat(format, args));
}
} // namespace

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::Info, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::Error, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::Warning, format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::Debug, format, args);
    va_end(args);
}

void Log::write(LogLevel level, const std::string& text) {
    // One line per call: a caller's own trailing newline is not doubled.
    const std::string line = !text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Relies on smaller LogLevel values being more severe: with the terminal at Warning, errors
    // and warnings pass.
    if (level <= s.terminal) {
        if (level <= LogLevel::Warning)
            std::fprintf(stderr, "[engine] %s: %s\n", levelName(level), line.c_str());
        else
            std::fprintf(stderr, "[engine] %s\n", line.c_str());
    }
    if (!s.file) return;
    // Tested before the write, so a line can carry the file past the limit: at limit 1000 with 990
    // written, a 50-byte line still goes in and the next call rotates.
    if (s.written >= s.maxBytes) rotate(s);
    if (!s.file) return;
    const int count = std::fprintf(s.file, "%s %s\n", levelName(level), line.c_str());
    std::fflush(s.file);
    if (count > 0) s.written += static_cast<uint64_t>(count);
}

void Log::setTerminalLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().terminal = level;
}

LogLevel Log::getTerminalLevel() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().terminal;
}

bool Log::setFile(const std::string& path, uint64_t maxBytes) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    // A limit of 0 means the default. An empty path just closes the file and counts as success.
    s.maxBytes = maxBytes > 0 ? maxBytes : kDefaultMaxBytes;
    if (path.empty()) return true;
    openFile(s);
    if (s.file && s.written >= s.maxBytes) rotate(s);
    return s.file != nullptr;
}

} // namespace engine
