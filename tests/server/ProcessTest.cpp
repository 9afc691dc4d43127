// The program as deployed: add-user from standard input, and no acknowledged push lost to a SIGKILL.
#include "ServerProcess.h"
#include "TestServer.h"

#include <httplib.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sys/wait.h>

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

    ServerProcess process(serverArgs());
    ASSERT_GT(process.port(), 0);
    httplib::Client client("127.0.0.1", process.port());
    auto ok = client.Post("/v1/sessions", R"({"name":"alice","password":"correct horse"})", "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200) << ok->body;
    auto bob = client.Post("/v1/sessions", R"({"name":"bob","password":"short"})", "application/json");
    EXPECT_EQ(bob->status, 401);
}

TEST_P(Process, ASigkillLosesNoPushThatWasAcknowledged) {
    server.reset();
    auto process = std::make_unique<ServerProcess>(serverArgs());
    ASSERT_GT(process->port(), 0);
    const int port = process->port();

    constexpr int kPlayers = 8;
    struct Pusher {
        std::string id, token;
        int acknowledged = 0, sent = 0;
    };
    std::vector<Pusher> pushers(kPlayers);
    {
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < kPlayers; ++i) {
            auto a = client.Post("/v1/accounts", R"({"name":"p)" + std::to_string(i) + R"(","password":"password1"})",
                                 "application/json");
            ASSERT_TRUE(a);
            ASSERT_EQ(a->status, 201);
            rapidjson::Document d;
            d.Parse(a->body.c_str());
            pushers[i].id = d["userId"].GetString();
            pushers[i].token = d["token"].GetString();
        }
    }

    std::mutex mutex;
    std::condition_variable progressed;
    int total = 0;
    std::vector<std::thread> threads;
    for (Pusher& p : pushers) {
        threads.emplace_back([&, port] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            const httplib::Headers auth = {{"Authorization", "Bearer " + p.token}};
            for (int n = 1;; ++n) {
                p.sent = n;
                const std::string body =
                    R"({"currentLevel":)" + std::to_string(n) + R"(,"coinCount":)" + std::to_string(n * 10) + "}";
                auto r = client.Put("/v1/users/" + p.id + "/languages/ENGLISH", auth, body, "application/json");
                if (!r || r->status != 200) return;
                p.acknowledged = n;
                {
                    std::lock_guard lock(mutex);
                    ++total;
                }
                progressed.notify_all();
            }
        });
    }
    {
        std::unique_lock lock(mutex);
        progressed.wait(lock, [&] { return total >= 40 * kPlayers; });
    }
    const int status = process->killAndWait(SIGKILL);
    for (std::thread& t : threads) t.join();
    EXPECT_TRUE(WIFSIGNALED(status));

    ServerProcess restarted(serverArgs());
    ASSERT_GT(restarted.port(), 0);
    httplib::Client client("127.0.0.1", restarted.port());
    for (const Pusher& p : pushers) {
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

LEXAVO_ON_BOTH_BACKENDS(Process);

} // namespace
