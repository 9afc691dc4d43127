#pragma once
// A bounded set of open connections shared by the request threads. A connection found dead (the database
// restarted, the link broke) is replaced and the work run once more on the new one before it counts as failed.
#include "Database.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace lexsrv {

template <typename Conn> class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Conn>()>;
    ConnectionPool(Factory factory, int size) : m_factory(std::move(factory)), m_free(size) {}

    /// Runs fn with a connection of its own, opening one when none is idle; false when none can be opened.
    template <typename Fn> bool with(Fn&& fn) {
        std::unique_ptr<Conn> conn = take();
        if (!conn) conn = m_factory();
        bool ok = conn && fn(*conn);
        if (!ok && conn && !conn->alive()) {
            conn = m_factory();
            ok = conn && fn(*conn);
        }
        giveBack(conn && conn->healthy() ? std::move(conn) : nullptr);
        return ok;
    }

private:
    std::unique_ptr<Conn> take() {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return m_free > 0; });
        --m_free;
        if (m_idle.empty()) return nullptr;
        auto conn = std::move(m_idle.back());
        m_idle.pop_back();
        return conn;
    }
    void giveBack(std::unique_ptr<Conn> conn) {
        {
            std::lock_guard lock(m_mutex);
            ++m_free;
            if (conn) m_idle.push_back(std::move(conn));
        }
        m_ready.notify_one();
    }

    Factory m_factory;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    int m_free;
    std::vector<std::unique_ptr<Conn>> m_idle;
};

} // namespace lexsrv
