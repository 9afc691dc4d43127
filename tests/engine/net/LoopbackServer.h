#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A tiny HTTP/1.0 server on 127.0.0.1 for client tests; each connection gets a thread running the handler.
class LoopbackServer {
public:
    /// Writes a reply on `socket` for the request `path`; `stopping` turns true when the server shuts down.
    using Handler = std::function<void(int socket, const std::string& path, const std::atomic<bool>& stopping)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();

    /// Returns the base URL, "http://127.0.0.1:<port>".
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    /// Sends all of `bytes` on the socket.
    static void sendAll(int socket, const std::string& bytes);

private:
    void acceptLoop();

    Handler m_handler;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
};
