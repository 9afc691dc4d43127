#pragma once
// One server process: the database, the API and the static files behind one listening socket.
#include "AccessLog.h"
#include "Api.h"
#include "Cors.h"
#include "Database.h"
#include "HttpLimits.h"
#include "Router.h"
#include "StaticFiles.h"
#include "Store.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lexsrv {

class HttpServer;

struct ServerOptions {
    std::string db = "sqlite:lexavo-cloud.sqlite";
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string staticDir;
    /// Threads that run the requests that write, hash or may wait long; waiting connections hold none.
    int threads = 128;
    /// Threads that read and write the connections and answer quick reads; 0: one per core, at most 16.
    int ioThreads = 0;
    /// Database connections of this process.
    int dbConnections = 32;
    HttpLimits limits;
    /// The access log: on standard output unless a file is named; none when off.
    bool accessLog = true;
    std::string accessLogFile;
    /// Origins whose pages may call the API (CORS); none by default.
    std::vector<std::string> allowOrigins;
    ApiSettings api;
};

class CloudServer {
public:
    /// Opens the database and migrates it; nothing with the reason in `error`.
    static std::unique_ptr<CloudServer> create(ServerOptions options, std::string& error);
    ~CloudServer();
    /// Binds the address; port 0 picks a free one. Returns the bound port, or -1.
    int bind();
    /// Serves until stop(); returns false when serving failed.
    bool serve();
    /// Makes serve() return; callable from any thread.
    void stop();
    /// The store, for the command line's add-user.
    Store& store() { return *m_store; }

private:
    CloudServer() = default;
    /// Every request's way: CORS preflight, the route table, CORS headers on the answer.
    HttpResponse dispatch(HttpRequest& request);

    ServerOptions m_options;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Api> m_api;
    std::unique_ptr<StaticFiles> m_static;
    std::unique_ptr<Cors> m_cors;
    std::unique_ptr<AccessLog> m_log;
    Router m_router;
    std::unique_ptr<HttpServer> m_http;
};

} // namespace lexsrv
