#pragma once
// The event-driven HTTP/1.1 server (Boost.Beast on Asio): a few I/O threads own every connection, so a waiting
// client costs a socket and a timer but no thread. Requests that are read whole run on a bounded worker pool when
// they write or may wait long; quick reads are answered on the I/O thread at once.
#include "HttpConnection.h"

#include <boost/asio/io_context.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lexsrv {

class HttpServer {
public:
    /// `ioThreads` 0 picks from the machine's cores.
    HttpServer(HttpLimits limits, int ioThreads, int workerThreads,
               std::function<HttpResponse(HttpRequest&)> dispatch,
               std::function<bool(const HttpRequest&)> pooled, AccessLog* log);
    ~HttpServer();
    /// Sets what adds the server's own headers (CORS) to the answers the HTTP layer makes itself.
    void setDecorator(std::function<void(const std::string& origin, HttpResponse&)> decorate) {
        m_shared.decorate = std::move(decorate);
    }
    /// Binds and listens; port 0 picks a free one. Returns the bound port, or -1.
    int bind(const std::string& host, int port);
    /// Serves until stop(); returns false when nothing was bound.
    bool serve();
    /// Makes serve() return; callable from any thread, also before serve() runs.
    void stop();

private:
    void accept();

    HttpShared m_shared;
    std::vector<std::unique_ptr<boost::asio::io_context>> m_contexts;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> m_acceptor;
    std::unique_ptr<boost::asio::thread_pool> m_workers;
    std::size_t m_next = 0;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopRequested = false;
};

} // namespace lexsrv
