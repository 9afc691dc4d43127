#include "TestServer.h"

#include "Crypto.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>

namespace lexsrv::test {

namespace {
bool adminCommand(const std::string& adminUrl, const std::string& sql) {
    PGconn* conn = PQconnectdb(adminUrl.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* res = PQexec(conn, sql.c_str());
        ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
        if (!ok) ADD_FAILURE() << PQerrorMessage(conn);
        PQclear(res);
    } else {
        ADD_FAILURE() << "cannot reach the test cluster: " << PQerrorMessage(conn);
    }
    PQfinish(conn);
    return ok;
}
} // namespace

std::string backendName(Backend backend) {
    return backend == Backend::Sqlite ? "Sqlite" : "Postgres";
}

TestDatabase::TestDatabase(Backend backend) {
    Crypto::init();
    m_dir = std::filesystem::temp_directory_path() / Crypto::newId("db-");
    std::filesystem::create_directories(m_dir);
    if (backend == Backend::Sqlite) {
        m_url = "sqlite:" + (m_dir / "cloud.sqlite").string();
        return;
    }
    const char* admin = std::getenv("LEXAVO_TEST_PG");
    if (!admin) return;
    m_adminUrl = admin;
    const std::string marker = "///postgres?";
    const auto at = m_adminUrl.find(marker);
    if (at == std::string::npos) return;
    // The name is made here from random hex digits, never from outside input.
    m_name = Crypto::newId("t_");
    if (!adminCommand(m_adminUrl, "CREATE DATABASE " + m_name)) return;
    m_url = m_adminUrl.substr(0, at) + "///" + m_name + "?" + m_adminUrl.substr(at + marker.size());
}

TestDatabase::~TestDatabase() {
    if (!m_name.empty() && !m_url.empty()) adminCommand(m_adminUrl, "DROP DATABASE " + m_name + " WITH (FORCE)");
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

bool TestDatabase::dropConnections() {
    if (m_name.empty()) return false;
    return adminCommand(m_adminUrl, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + m_name +
                                        "' AND pid <> pg_backend_pid()");
}

std::string Answer::str(const char* key) const {
    if (!json.IsObject() || !json.HasMember(key) || !json[key].IsString()) return {};
    return json[key].GetString();
}

TestServer::TestServer(const std::string& dbUrl, const TestSettings& settings) {
    ServerOptions options;
    options.db = dbUrl;
    options.port = 0;
    options.threads = 16;
    options.accessLog = false;
    options.dbConnections = 8;
    options.staticDir = settings.staticDir;
    options.api.behindProxy = settings.behindProxy;
    options.api.hashCost = HashCost::minimal();
    options.api.clock = [this] { return clock.load(); };
    options.api.millis = [this] { return clock.load() * 1000; };
    options.api.boardCacheSeconds = settings.boardCacheSeconds;
    if (settings.adjust) settings.adjust(options);
    std::string error;
    m_server = CloudServer::create(options, error);
    if (!m_server) {
        ADD_FAILURE() << "the server did not start: " << error;
        return;
    }
    m_port = m_server->bind();
    m_thread = std::thread([this] { m_server->serve(); });
}

TestServer::~TestServer() {
    if (!m_server) return;
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

Answer TestServer::send(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& token, const httplib::Headers& extra) {
    httplib::Client client("127.0.0.1", m_port);
    httplib::Headers headers = extra;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result result = [&] {
        if (method == "GET") return client.Get(path, headers);
        if (method == "POST") return client.Post(path, headers, body, "application/json");
        if (method == "PUT") return client.Put(path, headers, body, "application/json");
        return client.Delete(path, headers);
    }();
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.body = result->body;
    answer.headers = result->headers;
    answer.json.Parse(answer.body.c_str());
    return answer;
}

Answer TestServer::get(const std::string& path, const std::string& token) {
    return send("GET", path, {}, token);
}
Answer TestServer::post(const std::string& path, const std::string& body, const std::string& token,
                        const httplib::Headers& extra) {
    return send("POST", path, body, token, extra);
}
Answer TestServer::put(const std::string& path, const std::string& body, const std::string& token) {
    return send("PUT", path, body, token);
}
Answer TestServer::del(const std::string& path, const std::string& token) {
    return send("DELETE", path, {}, token);
}

void ServerTest::SetUp() {
    db = std::make_unique<TestDatabase>(GetParam());
    if (db->url().empty()) GTEST_SKIP() << "LEXAVO_TEST_PG names no PostgreSQL test cluster (ctest starts one)";
    server = std::make_unique<TestServer>(db->url());
    ASSERT_GT(server->port(), 0);
}

Player TestServer::signUp(const std::string& name) {
    Answer a = post("/v1/accounts", R"({"name":")" + name + R"(","password":"password1"})");
    EXPECT_EQ(a.status, 201) << a.body;
    return {a.str("userId"), a.str("token")};
}

} // namespace lexsrv::test
