// The program as deployed: add-user from standard input, and no acknowledged push lost to a SIGKILL, also while
// outside processes use the database file and when the disk fills.
#include "ServerProcess.h"
#include "TestServer.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lexsrv::test;

namespace {

class Process : public ServerTest {
protected:
    std::vector<std::string> serverArgs() const { return {"--db", db->url(), "--listen", "127.0.0.1:0"}; }
};

TEST_P(Process, AddUserReadsThePasswordFromStandardInput) {
    server.reset();
    std::string out;
    ASSERT_EQ(ServerProcess::run({"--db", db->url(), "add-user", "Alice"}, "correct horse\n", out), 0);
    EXPECT_EQ(out.rfind('u', 0), 0u) << out;
    EXPECT_EQ(ServerProcess::run({"--db", db->url(), "add-user", "alice"}, "another pass\n", out), 1);
    EXPECT_EQ(ServerProcess::run({"--db", db->url(), "add-user", "bob"}, "short\n", out), 2);
    EXPECT_EQ(ServerProcess::run({"--db", db->url(), "add-user", "b/ob"}, "long enough\n", out), 2);
    EXPECT_EQ(ServerProcess::run({"--db", "mysql://x"}, "", out), 1);
    EXPECT_EQ(ServerProcess::run({"--listen", "nowhere"}, "", out), 2);
    EXPECT_EQ(ServerProcess::run({"--db", db->url(), "backup", ""}, "", out), 2);
    EXPECT_EQ(ServerProcess::run({"--db", db->url(), "add-user", "carol", "backup", "x"}, "", out), 2);
    const auto nowhere = db->dir() / "no-such-dir" / "copy.sqlite";
    if (GetParam() == Backend::Sqlite) {
        EXPECT_EQ(ServerProcess::run({"--db", db->url(), "backup", nowhere.string()}, "", out), 1);
        EXPECT_FALSE(std::filesystem::exists(nowhere.string() + ".partial"));
    }

    ServerProcess process(serverArgs());
    ASSERT_GT(process.port(), 0);
    httplib::Client client("127.0.0.1", process.port());
    auto ok = client.Post("/v1/sessions", R"({"name":"alice","password":"correct horse"})", "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200) << ok->body;
    auto bob = client.Post("/v1/sessions", R"({"name":"bob","password":"short"})", "application/json");
    EXPECT_EQ(bob->status, 401);
}

// Players pushing their progress flat out, each push counted once it was answered 200, until the server dies;
// then what a restarted server holds is checked against what was acknowledged.
class PushLoad {
public:
    PushLoad(int port, int players) : m_port(port), m_pushers(players) {
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < players; ++i) {
            auto a = client.Post("/v1/accounts", R"({"name":"p)" + std::to_string(i) + R"(","password":"password1"})",
                                 "application/json");
            if (!a || a->status != 201) continue;
            rapidjson::Document d;
            d.Parse(a->body.c_str());
            m_pushers[i].id = d["userId"].GetString();
            m_pushers[i].token = d["token"].GetString();
        }
        for (Pusher& p : m_pushers) m_threads.emplace_back([this, &p] { push(p); });
    }
    ~PushLoad() { join(); }
    bool ready() const {
        for (const Pusher& p : m_pushers)
            if (p.id.empty()) return false;
        return true;
    }
    /// Waits until `count` more pushes than now have been acknowledged (or the pushers stopped).
    void waitForMore(int count) {
        std::unique_lock lock(m_mutex);
        const int target = m_total + count;
        m_progressed.wait(lock, [&] { return m_total >= target || m_stopped == static_cast<int>(m_pushers.size()); });
    }
    /// Waits for the pushers, which stop at their first failed push.
    void join() {
        for (std::thread& t : m_threads) t.join();
        m_threads.clear();
    }
    /// Every acknowledged push is in the database that the server on `port` serves, and none is torn.
    void expectKept(int port) const {
        httplib::Client client("127.0.0.1", port);
        for (const Pusher& p : m_pushers) {
            auto r = client.Get("/v1/users/" + p.id + "/languages", {{"Authorization", "Bearer " + p.token}});
            ASSERT_TRUE(r);
            ASSERT_EQ(r->status, 200) << r->body;
            rapidjson::Document d;
            d.Parse(r->body.c_str());
            const auto& english = d[p.id.c_str()]["ENGLISH"];
            const int level = english["currentLevel"].GetInt();
            EXPECT_GE(level, p.acknowledged) << "an acknowledged push was lost";
            EXPECT_LE(level, p.sent);
            EXPECT_EQ(english["coinCount"].GetInt(), level * 10) << "a push was torn";
        }
    }

private:
    struct Pusher {
        std::string id, token;
        int acknowledged = 0, sent = 0;
    };
    void push(Pusher& p) {
        httplib::Client client("127.0.0.1", m_port);
        client.set_keep_alive(true);
        const httplib::Headers auth = {{"Authorization", "Bearer " + p.token}};
        for (int n = 1;; ++n) {
            p.sent = n;
            const std::string body =
                R"({"currentLevel":)" + std::to_string(n) + R"(,"coinCount":)" + std::to_string(n * 10) + "}";
            auto r = client.Put("/v1/users/" + p.id + "/languages/ENGLISH", auth, body, "application/json");
            if (!r || r->status != 200) break;
            p.acknowledged = n;
            {
                std::lock_guard lock(m_mutex);
                ++m_total;
            }
            m_progressed.notify_all();
        }
        {
            std::lock_guard lock(m_mutex);
            ++m_stopped;
        }
        m_progressed.notify_all();
    }

    int m_port;
    std::vector<Pusher> m_pushers;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_progressed;
    int m_total = 0, m_stopped = 0;
};

TEST_P(Process, ASigkillLosesNoPushThatWasAcknowledged) {
    server.reset();
    auto process = std::make_unique<ServerProcess>(serverArgs());
    ASSERT_GT(process->port(), 0);
    PushLoad load(process->port(), 8);
    ASSERT_TRUE(load.ready());
    load.waitForMore(40 * 8);
    const int status = process->killAndWait(SIGKILL);
    load.join();
    EXPECT_TRUE(WIFSIGNALED(status));

    ServerProcess restarted(serverArgs());
    ASSERT_GT(restarted.port(), 0);
    load.expectKept(restarted.port());
}

// Outside processes open and close the database file while the server writes: the health check, add-user, a
// reader of the file (as the sqlite3 shell is) and a backup. None may take the live log away from the server.
TEST_P(Process, HealthAddUserOutsideReadersAndBackupsCostNoAcknowledgedPush) {
    server.reset();
    const bool sqlite = GetParam() == Backend::Sqlite;
    const std::string file = sqlite ? db->url().substr(7) : std::string();
    auto process = std::make_unique<ServerProcess>(serverArgs());
    ASSERT_GT(process->port(), 0);
    const int port = process->port();
    PushLoad load(port, 6);
    ASSERT_TRUE(load.ready());

    // A signed-in player reading the board and their own records all along.
    std::string readerId, readerToken;
    {
        httplib::Client client("127.0.0.1", port);
        auto a = client.Post("/v1/accounts", R"({"name":"reader","password":"password1"})", "application/json");
        ASSERT_TRUE(a);
        ASSERT_EQ(a->status, 201);
        rapidjson::Document d;
        d.Parse(a->body.c_str());
        readerId = d["userId"].GetString();
        readerToken = d["token"].GetString();
    }
    std::atomic<bool> reading{true};
    std::atomic<int> reads{0}, failedReads{0};
    std::thread reader([&] {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        const httplib::Headers auth = {{"Authorization", "Bearer " + readerToken}};
        while (reading) {
            auto r = reads % 2 ? client.Get("/v1/languages/ENGLISH/leaderboard?limit=5", auth)
                               : client.Get("/v1/users/" + readerId + "/languages", auth);
            ++reads;
            if (!r || r->status != 200) ++failedReads;
        }
    });
    auto countAccounts = [](const std::string& path) {
        sqlite3* handle = nullptr;
        int count = -1;
        if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(handle, 5000);
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(handle, "SELECT count(*) FROM accounts", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                count = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(handle);
        return count;
    };

    httplib::Client client("127.0.0.1", port);
    load.waitForMore(60);
    for (int round = 0; round < 2; ++round) {
        auto health = client.Get("/health");
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 200) << health->body;
        load.waitForMore(60);
        std::string out;
        const std::string name = "outsider" + std::to_string(round);
        EXPECT_EQ(ServerProcess::run({"--db", db->url(), "add-user", name}, "a long password\n", out), 0) << out;
        load.waitForMore(60);
        if (sqlite) {
            EXPECT_EQ(countAccounts(file), 6 + 1 + round + 1) << "an outside reader sees every account";
            load.waitForMore(60);
        }
        const std::string copy = (db->dir() / ("backup" + std::to_string(round) + ".sqlite")).string();
        const int backup = ServerProcess::run({"--db", db->url(), "backup", copy}, "", out);
        if (sqlite) {
            EXPECT_EQ(backup, 0) << out;
            EXPECT_EQ(countAccounts(copy), 6 + 1 + round + 1) << "the backup holds the accounts made before it";
        } else {
            EXPECT_EQ(backup, 1) << "a PostgreSQL database is dumped with its own tools";
        }
        load.waitForMore(60);
    }
    load.waitForMore(200);
    reading = false;
    reader.join();
    const int status = process->killAndWait(SIGKILL);
    load.join();
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(failedReads.load(), 0) << "a read failed while outside processes used the database";

    ServerProcess restarted(serverArgs());
    ASSERT_GT(restarted.port(), 0);
    load.expectKept(restarted.port());
    httplib::Client after("127.0.0.1", restarted.port());
    for (const char* name : {"outsider0", "outsider1"}) {
        auto signIn = after.Post("/v1/sessions", std::string(R"({"name":")") + name + R"(","password":"a long password"})",
                                 "application/json");
        ASSERT_TRUE(signIn);
        EXPECT_EQ(signIn->status, 200) << name << " made by add-user while the server ran was lost";
    }
    auto health = after.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200) << health->body;
}

// The disk fills (here: a file-size limit on the process, which fails writes the same way): /health says so with
// the reason, though the database still reads.
TEST(ProcessStorage, AFullDiskShowsInHealthAsAFailingWritePath) {
    TestDatabase db(Backend::Sqlite);
    ServerProcess process({"--db", db.url(), "--listen", "127.0.0.1:0"}, {"/usr/bin/prlimit", "--fsize=1048576", "--"});
    ASSERT_GT(process.port(), 0);
    httplib::Client client("127.0.0.1", process.port());
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200) << health->body;
    auto account = client.Post("/v1/accounts", R"({"name":"filler","password":"password1"})", "application/json");
    ASSERT_TRUE(account);
    ASSERT_EQ(account->status, 201);
    rapidjson::Document d;
    d.Parse(account->body.c_str());
    const std::string id = d["userId"].GetString();
    const httplib::Headers auth = {{"Authorization", "Bearer " + std::string(d["token"].GetString())}};

    int refusedAt = 0;
    for (int n = 1; n <= 5000 && refusedAt == 0; ++n) {
        const std::string body = R"({"name":"filler )" + std::to_string(n) +
                                 R"(","profileUrl":"","language":"ENGLISH","currentLevel":1,"coinCount":)" +
                                 std::to_string(n) + "}";
        auto r = client.Put("/v1/users/" + id, auth, body, "application/json");
        ASSERT_TRUE(r);
        if (r->status == 503) refusedAt = n;
        else ASSERT_EQ(r->status, 200) << r->body;
    }
    ASSERT_GT(refusedAt, 0) << "the limit never refused a write";
    health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);
    rapidjson::Document h;
    h.Parse(health->body.c_str());
    ASSERT_TRUE(h.IsObject()) << health->body;
    EXPECT_STREQ(h["error"].GetString(), "write_failed");
    EXPECT_THAT(h["message"].GetString(), testing::HasSubstr("disk")) << "the reason is the storage's";
}

// A PostgreSQL address that takes the connection but never answers (a host gone silent) must not hold the start
// for ever: the program gives up with an error. `timeout` only stops a hang, and then the test fails.
TEST(ProcessStorage, APostgresqlServerThatNeverAnswersTimesOutTheConnection) {
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 16), 0);
    socklen_t length = sizeof address;
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "postgresql://user@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/db";
    ServerProcess process({"--db", url, "--listen", "127.0.0.1:0"}, {"/usr/bin/timeout", "-s", "KILL", "60"});
    EXPECT_EQ(process.port(), -1);
    const int status = process.killAndWait(SIGKILL);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "still waiting for the database after a minute (timeout's 137)";
    close(silent);
}

LEXAVO_ON_BOTH_BACKENDS(Process);

} // namespace
