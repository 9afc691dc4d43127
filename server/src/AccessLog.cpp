/*
 * Collects request lines in memory and writes them out from a background thread. record() formats
 * a line and appends it to a shared buffer under the mutex; loop() swaps that buffer out about
 * every 200 ms and hands it to writeOut() with the mutex released. The destructor sets the stop
 * flag, wakes the thread and joins it before closing the descriptor.
 */
#include "AccessLog.h"

#include "ErrorLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace lexsrv {

namespace {
constexpr std::size_t kMaxPending = 8 * 1024 * 1024;
constexpr auto kFlushEvery = std::chrono::milliseconds(200);

// The time of the line, formatted once per second and thread.
const char* utcNow() {
    thread_local std::time_t shown = 0;
    thread_local char text[32] = "";
    const std::time_t now = std::time(nullptr);
    if (now != shown) {
        std::tm parts{};
        gmtime_r(&now, &parts);
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
        shown = now;
    }
    return text;
}
} // namespace

std::unique_ptr<AccessLog> AccessLog::open(const std::string& file, std::string& error) {
    // Standard output is not owned, so the destructor leaves it open.
    if (file.empty()) return std::unique_ptr<AccessLog>(new AccessLog(STDOUT_FILENO, false));
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "--access-log: " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<AccessLog>(new AccessLog(fd, true));
}

AccessLog::AccessLog(int fd, bool owned) : m_fd(fd), m_owned(owned) {
    m_thread = std::thread([this] { loop(); });
}

AccessLog::~AccessLog() {
    {
        // Setting the flag under the mutex keeps the change from falling between the thread's
        // check of it and its sleep, where the wake-up would be lost.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    if (m_owned) ::close(m_fd);
}

void AccessLog::record(std::string_view address, std::string_view method, std::string_view path, int status,
                       std::size_t bytes, double milliseconds) {
    char line[512];
    // The views need not end in a null byte, so each precision bounds the read as well as the
    // column width.
    const int n = std::snprintf(line, sizeof line, "%s %.*s %.*s %.*s %d %zu %.1f\n", utcNow(),
                                static_cast<int>(std::min<std::size_t>(address.size(), 64)), address.data(),
                                static_cast<int>(std::min<std::size_t>(method.size(), 16)), method.data(),
                                static_cast<int>(std::min<std::size_t>(path.size(), 300)), path.data(), status, bytes,
                                milliseconds);
    if (n <= 0) return;
    std::lock_guard lock(m_mutex);
    // Tested before appending, so the buffer can pass the limit by at most one line.
    if (m_pending.size() > kMaxPending) {
        ++m_dropped;
        return;
    }
    // snprintf returns the length the full line would have had, so it is capped at the 511
    // characters the buffer can hold.
    m_pending.append(line, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 1));
}

void AccessLog::loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // record() does not notify, so lines wait for the timeout; only stopping ends the wait
        // early.
        m_wake.wait_for(lock, kFlushEvery, [&] { return m_stopping.load(); });
        std::string text;
        // Swapping under the lock and writing after its release means record() does not wait for
        // slow output.
        text.swap(m_pending);
        const std::uint64_t dropped = m_dropped;
        m_dropped = 0;
        const bool stopping = m_stopping;
        lock.unlock();
        if (dropped > 0) text += "access log: " + std::to_string(dropped) + " lines dropped (output too slow)\n";
        writeOut(text);
        ErrorLog::shared().flush();
        lock.lock();
        // Lines queued during the last write get another pass before the thread ends.
        if (stopping && m_pending.empty()) return;
    }
}

// Waits as long as it takes while serving; once stopping, output that nobody reads is given up after a second, so
// a full pipe cannot keep the process from exiting.
void AccessLog::writeOut(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        pollfd ready{m_fd, POLLOUT, 0};
        const int polled = ::poll(&ready, 1, 1000);
        if (polled < 0 && errno != EINTR) return;
        // Here poll timed out or was interrupted by a signal.
        if (polled <= 0) {
            if (m_stopping) return;
            continue;
        }
        const ssize_t n = ::write(m_fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        // A write may take only part of the text; the next round continues from there.
        done += static_cast<std::size_t>(n);
    }
}

} // namespace lexsrv
