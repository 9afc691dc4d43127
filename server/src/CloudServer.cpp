#include "CloudServer.h"

#include "HttpServer.h"

namespace lexsrv {

std::unique_ptr<CloudServer> CloudServer::create(ServerOptions options, std::string& error) {
    if (!Crypto::init()) {
        error = "libsodium cannot start";
        return nullptr;
    }
    std::unique_ptr<CloudServer> s(new CloudServer());
    s->m_options = std::move(options);
    const ServerOptions& o = s->m_options;
    s->m_db = Database::open(o.db, o.dbConnections, error);
    if (!s->m_db) return nullptr;
    s->m_store = std::make_unique<Store>(*s->m_db);
    if (s->m_store->migrate() != Store::latestSchema()) {
        error = "the database schema could not be brought up to date";
        return nullptr;
    }
    s->m_api = std::make_unique<Api>(*s->m_store, o.api);
    s->m_api->install(s->m_router);
    if (!o.staticDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(o.staticDir, ec)) {
            error = "--static: no such directory: " + o.staticDir;
            return nullptr;
        }
        s->m_static = std::make_unique<StaticFiles>(o.staticDir);
        s->m_static->install(s->m_router);
    }
    s->m_cors = std::make_unique<Cors>(o.allowOrigins);
    if (o.accessLog) {
        s->m_log = AccessLog::open(o.accessLogFile, error);
        if (!s->m_log) return nullptr;
    }
    CloudServer* self = s.get();
    s->m_http = std::make_unique<HttpServer>(o.limits, o.ioThreads, o.threads,
                                             [self](HttpRequest& request) { return self->dispatch(request); },
                                             [self](const HttpRequest& request) {
                                                 return self->m_router.pooled(request);
                                             },
                                             s->m_log.get());
    return s;
}

CloudServer::~CloudServer() {
    m_http.reset();
}

HttpResponse CloudServer::dispatch(HttpRequest& request) {
    if (request.method == "OPTIONS") return m_cors->preflight(request);
    HttpResponse response = m_router.handle(request);
    m_cors->allow(request, response);
    return response;
}

int CloudServer::bind() {
    return m_http->bind(m_options.host, m_options.port);
}

bool CloudServer::serve() {
    return m_http->serve();
}

void CloudServer::stop() {
    m_http->stop();
}

} // namespace lexsrv
