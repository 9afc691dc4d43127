#include "CloudServer.h"

#include <httplib.h>

#include <thread>

namespace lexsrv {

std::unique_ptr<CloudServer> CloudServer::create(ServerOptions options, std::string& error) {
    if (!Crypto::init()) {
        error = "libsodium cannot start";
        return nullptr;
    }
    std::unique_ptr<CloudServer> s(new CloudServer());
    s->m_options = std::move(options);
    s->m_db = Database::open(s->m_options.db, s->m_options.dbConnections, error);
    if (!s->m_db) return nullptr;
    s->m_store = std::make_unique<Store>(*s->m_db);
    if (s->m_store->migrate() != Store::latestSchema()) {
        error = "the database schema could not be brought up to date";
        return nullptr;
    }
    s->m_api = std::make_unique<Api>(*s->m_store, s->m_options.api);
    s->m_http = std::make_unique<httplib::Server>();
    const int threads = s->m_options.threads;
    s->m_http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s->m_http->set_keep_alive_max_count(100000);
    // Headers and body go out in separate writes; without this each answer waits for the delayed ACK.
    s->m_http->set_tcp_nodelay(true);
    s->m_api->install(*s->m_http);
    if (!s->m_options.staticDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(s->m_options.staticDir, ec)) {
            error = "--static: no such directory: " + s->m_options.staticDir;
            return nullptr;
        }
        s->m_static = std::make_unique<StaticFiles>(s->m_options.staticDir);
        s->m_static->install(*s->m_http);
    }
    return s;
}

CloudServer::~CloudServer() {
    if (m_http) m_http->stop();
}

int CloudServer::bind() {
    if (m_options.port == 0) return m_http->bind_to_any_port(m_options.host);
    return m_http->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1;
}

bool CloudServer::serve() {
    m_serveEntered = true;
    if (m_stopRequested) return true;
    const bool ok = m_http->listen_after_bind();
    m_serveReturned = true;
    return ok;
}

// The HTTP server ignores a stop that comes before its loop runs, so a stop waits for that loop to start.
void CloudServer::stop() {
    m_stopRequested = true;
    if (m_serveEntered)
        while (!m_http->is_running() && !m_serveReturned) std::this_thread::yield();
    m_http->stop();
}

} // namespace lexsrv
