#pragma once
// Error lines on standard error, each distinct text at most once a second: repeats within the second are
// counted and written as one line with the count, so an outage or a full disk cannot flood the log.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace lexsrv {

class ErrorLog {
public:
    using Sink = std::function<void(const std::string&)>;
    /// Seconds on any steady clock.
    using Clock = std::function<std::int64_t()>;
    ErrorLog(Sink sink, Clock clock);
    /// The process's log, on standard error.
    static ErrorLog& shared();
    /// Writes the message as one line (breaks and control bytes replaced), or counts it when the same text was
    /// written less than a second ago.
    void report(std::string message);
    /// Writes the counts of the repeats whose second is over.
    void flush();
    /// The message as one line: line breaks (and the indent after them) become " | ", other control bytes "?".
    static std::string oneLine(const std::string& message);

private:
    struct Entry {
        std::int64_t since = 0;
        std::uint64_t repeats = 0;
    };
    void flushLocked(std::int64_t now);

    Sink m_sink;
    Clock m_clock;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_recent;
};

} // namespace lexsrv
