#include "ErrorLog.h"

#include <chrono>
#include <cstdio>

namespace lexsrv {

namespace {
// Distinct texts tracked at once; beyond them lines are written as they come.
constexpr std::size_t kMaxTracked = 1024;
} // namespace

ErrorLog::ErrorLog(Sink sink, Clock clock) : m_sink(std::move(sink)), m_clock(std::move(clock)) {}

ErrorLog& ErrorLog::shared() {
    static ErrorLog log([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); },
                        [] {
                            return std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                .count();
                        });
    return log;
}

void ErrorLog::report(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    std::lock_guard lock(m_mutex);
    const std::int64_t now = m_clock();
    flushLocked(now);
    auto it = m_recent.find(message);
    if (it != m_recent.end()) {
        ++it->second.repeats;
        return;
    }
    m_sink(message);
    if (m_recent.size() < kMaxTracked) m_recent.emplace(std::move(message), Entry{now, 0});
}

void ErrorLog::flush() {
    std::lock_guard lock(m_mutex);
    flushLocked(m_clock());
}

void ErrorLog::flushLocked(std::int64_t now) {
    for (auto it = m_recent.begin(); it != m_recent.end();) {
        Entry& entry = it->second;
        if (now - entry.since < 1) {
            ++it;
            continue;
        }
        if (entry.repeats == 0) {
            it = m_recent.erase(it);
            continue;
        }
        m_sink(it->first + " (" + std::to_string(entry.repeats) + " more times)");
        entry = Entry{now, 0};
        ++it;
    }
}

} // namespace lexsrv
