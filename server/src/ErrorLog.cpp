#include "ErrorLog.h"

#include <chrono>
#include <cstdio>

namespace lexsrv {

namespace {
// Distinct texts tracked at once; beyond them lines are written as they come.
constexpr std::size_t kMaxTracked = 1024;
} // namespace

// One error, one line: libpq's messages span lines ("ERROR: …", "DETAIL: …", "HINT: …"), and a line break or an
// escape taken from a request could otherwise forge lines of the log.
std::string ErrorLog::oneLine(const std::string& message) {
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(message[i]);
        if (c == '\n' || c == '\r') {
            while (i + 1 < message.size() && (message[i + 1] == '\n' || message[i + 1] == '\r' ||
                                              message[i + 1] == ' ' || message[i + 1] == '\t'))
                ++i;
            if (!out.empty() && i + 1 < message.size()) out += " | ";
        } else if (c < 0x20 || c == 0x7f) {
            out += '?';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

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
    message = oneLine(message);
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
