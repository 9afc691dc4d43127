#pragma once
// A real server on a loopback port over a fresh database of either kind, and a client speaking JSON to it.
#include "CloudServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace lexsrv::test {

enum class Backend { Sqlite, Postgres };

/// The backend's name, for test names.
std::string backendName(Backend backend);

/// A database of its own for one test: a SQLite file in a temporary directory, or a PostgreSQL database made
/// in the test cluster (LEXAVO_TEST_PG) and dropped afterwards.
class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    /// The --db value; empty when the PostgreSQL cluster is not configured.
    const std::string& url() const { return m_url; }
    /// The directory for files of this test.
    const std::filesystem::path& dir() const { return m_dir; }
    /// Ends every other session of the PostgreSQL database, as a restart of the cluster would; false on SQLite.
    bool dropConnections();

private:
    std::string m_url, m_adminUrl, m_name;
    std::filesystem::path m_dir;
};

struct Answer {
    int status = 0;
    std::string body;
    httplib::Headers headers;
    rapidjson::Document json;
    /// A string member of the JSON answer, or "" when it has none.
    std::string str(const char* key) const;
};

struct Player {
    std::string userId, token;
};

/// What a test may change of a server; the leaderboard cache is off unless it asks for one.
struct TestSettings {
    std::string staticDir;
    int boardCacheSeconds = 0;
    bool behindProxy = false;
    /// Any further change to the options.
    std::function<void(ServerOptions&)> adjust;
};

class TestServer {
public:
    explicit TestServer(const std::string& dbUrl, const TestSettings& settings = TestSettings());
    ~TestServer();
    /// The server's clock in seconds (its steady milliseconds follow it); tests move it instead of waiting.
    std::atomic<std::int64_t> clock{1'700'000'000};
    int port() const { return m_port; }

    Answer get(const std::string& path, const std::string& token = {});
    Answer post(const std::string& path, const std::string& body, const std::string& token = {},
                const httplib::Headers& extra = {});
    Answer put(const std::string& path, const std::string& body, const std::string& token = {});
    Answer del(const std::string& path, const std::string& token = {});
    /// Creates an account with the password "password1" and returns its id and token.
    Player signUp(const std::string& name);

private:
    Answer send(const std::string& method, const std::string& path, const std::string& body, const std::string& token,
                const httplib::Headers& extra = {});
    std::unique_ptr<CloudServer> m_server;
    std::thread m_thread;
    int m_port = -1;
};

/// Each test gets a fresh database of the backend it runs on and a server over it.
class ServerTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    /// A second server process's view: another server over the same database.
    std::unique_ptr<TestServer> secondServer() { return std::make_unique<TestServer>(db->url()); }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TestServer> server;
};

} // namespace lexsrv::test

/// Runs a ServerTest suite once over SQLite and once over PostgreSQL.
#define LEXAVO_ON_BOTH_BACKENDS(Suite)                                                                               \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                                        \
                             testing::Values(lexsrv::test::Backend::Sqlite, lexsrv::test::Backend::Postgres),        \
                             [](const auto& info) { return lexsrv::test::backendName(info.param); })
