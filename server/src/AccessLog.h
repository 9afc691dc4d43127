#pragma once
// One line per answered request (UTC time, address, method, path without its query, status, body bytes,
// milliseconds), written in batches by a thread of its own so that no request waits for the disk. The log
// never holds a token or password: neither travels in a path.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace lexsrv {

class AccessLog {
public:
    /// Writes to standard output when `file` is empty, else appends to the file (created 0600); nothing on an
    /// error, with the reason in `error`.
    static std::unique_ptr<AccessLog> open(const std::string& file, std::string& error);
    ~AccessLog();
    /// Queues one line; lines beyond a few MiB of backlog are dropped and counted.
    void record(std::string_view address, std::string_view method, std::string_view path, int status,
                std::size_t bytes, double milliseconds);

private:
    AccessLog(int fd, bool owned);
    void loop();
    void writeOut(const std::string& text);

    int m_fd;
    bool m_owned;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_pending;
    std::uint64_t m_dropped = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace lexsrv
