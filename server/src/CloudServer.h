#pragma once
// One server process: the database, the API and the static files behind one listening socket.
#include "Api.h"
#include "Database.h"
#include "StaticFiles.h"
#include "Store.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace lexsrv {

struct ServerOptions {
    std::string db = "sqlite:lexavo-cloud.sqlite";
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string staticDir;
    /// Request threads; each keep-alive connection holds one while it is open.
    int threads = 320;
    /// Database connections of this process.
    int dbConnections = 32;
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
    ServerOptions m_options;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Api> m_api;
    std::unique_ptr<StaticFiles> m_static;
    std::unique_ptr<httplib::Server> m_http;
    std::atomic<bool> m_serveEntered{false}, m_stopRequested{false}, m_serveReturned{false};
};

} // namespace lexsrv
