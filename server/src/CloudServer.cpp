#include "CloudServer.h"

#include "HttpServer.h"
#include "Reply.h"

#include <cctype>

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
    HttpLimits limits = o.limits;
    // Behind a proxy every connection is the proxy's; it bounds what each of its clients may hold.
    if (o.api.behindProxy) limits.connectionsPerAddress = limits.maxConnections;
    s->m_http = std::make_unique<HttpServer>(limits, o.ioThreads, o.threads,
                                             [self](HttpRequest& request) { return self->dispatch(request); },
                                             [self](const HttpRequest& request) {
                                                 return self->m_router.pooled(request);
                                             },
                                             s->m_log.get());
    s->m_http->setDecorator([self](const std::string& origin, HttpResponse& response) {
        self->m_cors->allow(origin, response);
    });
    return s;
}

CloudServer::~CloudServer() {
    m_http.reset();
}

namespace {
// A page of another site may send a form or a text/plain body anywhere without asking first; JSON it may send
// only after a preflight that --allow-origin answers. So writes take JSON alone.
bool jsonBody(const HttpRequest& request) {
    if (request.method != "POST" && request.method != "PUT") return true;
    std::string type = request.header("Content-Type");
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    static const std::string json = "application/json";
    if (type.size() != json.size()) return false;
    for (std::size_t i = 0; i < json.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(type[i])) != json[i]) return false;
    return true;
}
} // namespace

HttpResponse CloudServer::dispatch(HttpRequest& request) {
    if (request.method == "OPTIONS") return m_cors->preflight(request);
    HttpResponse response = jsonBody(request)
                                ? m_router.handle(request)
                                : Reply::error(415, "unsupported_type", "writes take Content-Type: application/json");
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
