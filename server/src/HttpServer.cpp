#include "HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>

namespace lexsrv {

namespace net = boost::asio;
using tcp = net::ip::tcp;

HttpServer::HttpServer(HttpLimits limits, int ioThreads, int workerThreads,
                       std::function<HttpResponse(HttpRequest&)> dispatch,
                       std::function<bool(const HttpRequest&)> pooled, AccessLog* log) {
    m_shared.limits = limits;
    m_shared.dispatch = std::move(dispatch);
    m_shared.pooled = std::move(pooled);
    m_shared.log = log;
    if (ioThreads <= 0) ioThreads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 16);
    for (int i = 0; i < ioThreads; ++i) m_contexts.push_back(std::make_unique<net::io_context>(1));
    m_workers = std::make_unique<net::thread_pool>(static_cast<std::size_t>(std::max(1, workerThreads)));
    m_shared.workers = m_workers.get();
}

HttpServer::~HttpServer() {
    stop();
    // Handlers still running finish first; their answers then find the connections' loops stopped.
    m_workers->join();
    m_acceptor.reset();
    m_contexts.clear();
}

int HttpServer::bind(const std::string& host, int port) {
    boost::system::error_code ec;
    tcp::resolver resolver(*m_contexts[0]);
    auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service,
                                  ec);
    if (ec || found.empty()) return -1;
    auto acceptor = std::make_unique<tcp::acceptor>(*m_contexts[0]);
    const tcp::endpoint endpoint = found.begin()->endpoint();
    acceptor->open(endpoint.protocol(), ec);
    if (!ec) acceptor->set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(m_shared.limits.backlog, ec);
    if (ec) return -1;
    const int bound = acceptor->local_endpoint(ec).port();
    if (ec) return -1;
    m_acceptor = std::move(acceptor);
    return bound;
}

void HttpServer::accept() {
    auto& context = *m_contexts[m_next++ % m_contexts.size()];
    m_acceptor->async_accept(context, [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted || !m_acceptor->is_open()) return;
        if (ec) {
            // Out of descriptors or memory: wait a moment rather than spin on the same refusal.
            auto timer = std::make_shared<net::steady_timer>(*m_contexts[0], std::chrono::milliseconds(50));
            timer->async_wait([this, timer](boost::system::error_code) { accept(); });
            return;
        }
        if (m_shared.open.load() >= m_shared.limits.maxConnections) {
            socket.close(ec);
        } else {
            socket.set_option(tcp::no_delay(true), ec);
            std::make_shared<HttpConnection>(std::move(socket), m_shared)->start();
        }
        accept();
    });
}

bool HttpServer::serve() {
    if (!m_acceptor) return false;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopRequested) return true;
    }
    using Guard = net::executor_work_guard<net::io_context::executor_type>;
    std::vector<Guard> guards;
    for (auto& context : m_contexts) guards.emplace_back(context->get_executor());
    std::vector<std::thread> threads;
    for (auto& context : m_contexts) threads.emplace_back([&context] { context->run(); });
    // Accepting only once every loop runs: the first answer comes from a server at its full, fixed size.
    net::post(*m_contexts[0], [this] { accept(); });
    {
        std::unique_lock lock(m_mutex);
        m_stopped.wait(lock, [&] { return m_stopRequested; });
    }
    guards.clear();
    for (auto& context : m_contexts) context->stop();
    for (std::thread& t : threads) t.join();
    boost::system::error_code ignored;
    m_acceptor->close(ignored);
    return true;
}

void HttpServer::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopRequested = true;
    }
    m_stopped.notify_all();
}

} // namespace lexsrv
