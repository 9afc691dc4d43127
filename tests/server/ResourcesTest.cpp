// What hostile clients can cost the deployed program: its memory under endless bodies, header floods, parallel
// account creations and large files; its threads under hundreds of slow connections; the modes of its files;
// and what its access log keeps.
#include "RawClient.h"
#include "ServerProcess.h"
#include "TestServer.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>

using namespace lexsrv::test;
using namespace std::chrono_literals;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long kSlackKiB = 400 * 1024; // the sanitizer keeps freed memory in quarantine
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kSlackKiB = 400 * 1024;
#else
constexpr long kSlackKiB = 48 * 1024;
#endif
#else
constexpr long kSlackKiB = 48 * 1024;
#endif

class Resources : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        server.reset();
    }
    std::vector<std::string> args(std::vector<std::string> more = {}) const {
        std::vector<std::string> all = {"--db", db->url(), "--listen", "127.0.0.1:0"};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
    static int threadsOf(int pid) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
        return 0;
    }
};

// Sends up to `limit` bytes made by `piece` after `head`, stopping once the server stops reading; the bytes sent.
std::size_t flood(RawClient& client, const std::string& head, const std::string& piece, std::size_t limit) {
    std::size_t sent = 0;
    if (!client.send(head)) return 0;
    while (sent < limit && client.send(piece)) sent += piece.size();
    return sent;
}

TEST_P(Resources, EndlessChunkedBodiesAndHeaderFloodsAreCutOffWithinAFewKiB) {
    ServerProcess process(args({"--access-log", (db->dir() / "access.log").string()}));
    ASSERT_GT(process.port(), 0);
    const long before = residentBaselineKiB(process.pid());
    constexpr std::size_t kOffered = 256u << 20;
    const std::string chunk = "4000\r\n" + std::string(0x4000, 'x') + "\r\n";
    const std::string line = "X-Flood: " + std::string(8 * 1024, 'h') + "\r\n";
    std::vector<std::thread> clients;
    std::atomic<int> refused{0};
    for (int i = 0; i < 16; ++i) {
        clients.emplace_back([&, i] {
            RawClient client(process.port());
            const bool body = i % 2 == 0;
            const std::size_t sent =
                body ? flood(client, "POST /v1/reports HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
                             chunk, kOffered)
                     : flood(client, "GET /health HTTP/1.1\r\nHost: x\r\n", line, kOffered);
            const int status = client.read().status;
            if (sent < kOffered && status == (body ? 413 : 431)) ++refused;
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(refused.load(), 16) << "each flood is answered and cut off long before its end";
    const long peak = residentKiB(process.pid(), true);
    RecordProperty("growth_kib", static_cast<int>(peak - before));
    EXPECT_LT(peak - before, 16 * 1024 + kSlackKiB / 8) << "KiB over the resident size before the floods";
    RawClient health(process.port());
    EXPECT_EQ(health.request("GET", "/health").status, 200);
}

TEST_P(Resources, ParallelAccountCreationsHashAFewAtATimeAndTheRestAreToldToRetry) {
    // The deployed hash cost: 64 MiB each, two at a time.
    ServerProcess process(args({"--hash-threads", "2"}));
    ASSERT_GT(process.port(), 0);
    const long before = residentBaselineKiB(process.pid());
    constexpr int kCreations = 128;
    std::vector<int> statuses(kCreations);
    std::vector<std::string> retry(kCreations);
    std::vector<std::thread> clients;
    for (int i = 0; i < kCreations; ++i) {
        clients.emplace_back([&, i] {
            // Each from an address of its own, so the per-address limit on new accounts does not stop them first.
            RawClient client(process.port(), "127.0." + std::to_string(1 + i / 200) + "." + std::to_string(2 + i % 200));
            RawAnswer a = client.request("POST", "/v1/accounts",
                                         R"({"name":"p)" + std::to_string(i) + R"(","password":"password1"})");
            statuses[i] = a.status;
            retry[i] = a.header("retry-after");
        });
    }
    for (auto& t : clients) t.join();
    int created = 0;
    for (int i = 0; i < kCreations; ++i) {
        if (statuses[i] == 201) ++created;
        else {
            EXPECT_EQ(statuses[i], 503) << i;
            EXPECT_FALSE(retry[i].empty()) << i;
        }
    }
    EXPECT_GE(created, 2);
    const long peak = residentKiB(process.pid(), true);
    RecordProperty("growth_kib", static_cast<int>(peak - before));
    EXPECT_LT(peak - before, 2 * 64 * 1024 + kSlackKiB) << "KiB over the resident size before the creations";
}

TEST_P(Resources, FourHundredSlowConnectionsHoldNoThreadAndLeaveHealthAnswering) {
    ServerProcess process(args({"--threads", "8"}));
    ASSERT_GT(process.port(), 0);
    EXPECT_EQ(RawClient(process.port()).request("GET", "/health").status, 200);
    const int threadsBefore = threadsOf(process.pid());
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 400; ++i) {
        slow.push_back(std::make_unique<RawClient>(process.port()));
        ASSERT_TRUE(slow.back()->connected()) << i;
        slow.back()->send("GET /health HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    }
    const auto started = std::chrono::steady_clock::now();
    RawClient health(process.port());
    RawAnswer a = health.request("GET", "/health");
    EXPECT_EQ(a.status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_EQ(threadsOf(process.pid()), threadsBefore) << "waiting connections cost no thread";
}

TEST_P(Resources, LargeStaticFilesGoOutWithoutBeingHeldInMemory) {
    const auto root = db->dir() / "web";
    std::filesystem::create_directories(root);
    constexpr std::uintmax_t kSize = 48u << 20;
    {
        std::ofstream(root / "game.data") << "";
        std::filesystem::resize_file(root / "game.data", kSize);
    }
    ServerProcess process(args({"--static", root.string()}));
    ASSERT_GT(process.port(), 0);
    const long before = residentBaselineKiB(process.pid());
    std::vector<std::thread> clients;
    std::atomic<int> whole{0};
    for (int i = 0; i < 4; ++i) {
        clients.emplace_back([&] {
            RawClient client(process.port());
            RawAnswer a = client.request("GET", "/game.data");
            if (a.status == 200 && a.body.size() == kSize && a.header("content-type") == "application/octet-stream")
                ++whole;
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(whole.load(), 4);
    RecordProperty("growth_kib", static_cast<int>(residentKiB(process.pid(), true) - before));
    EXPECT_LT(residentKiB(process.pid(), true) - before, 16 * 1024 + kSlackKiB / 8);
}

TEST_P(Resources, FilesAreTheOwnersAloneAndTheAccessLogHoldsNoSecretOrQuery) {
    const auto log = db->dir() / "access.log";
    auto process = std::make_unique<ServerProcess>(args({"--access-log", log.string()}));
    ASSERT_GT(process->port(), 0);
    RawClient client(process->port());
    RawAnswer created = client.request("POST", "/v1/accounts", R"({"name":"alice","password":"secret-pass-1"})");
    ASSERT_EQ(created.status, 201);
    rapidjson::Document d;
    d.Parse(created.body.c_str());
    const std::string token = d["token"].GetString();
    EXPECT_EQ(client.request("GET", "/v1/languages/ENGLISH/leaderboard?limit=5&t=" + token, {},
                             "Authorization: Bearer " + token + "\r\n")
                  .status,
              200);
    EXPECT_EQ(client.request("POST", "/v1/sessions", R"({"name":"alice","password":"wrong-pass-1"})").status, 401);

    std::vector<std::filesystem::path> files = {log};
    if (GetParam() == Backend::Sqlite) {
        const auto file = db->dir() / "cloud.sqlite";
        files.insert(files.end(), {file, file.string() + "-wal", file.string() + "-shm"});
    }
    for (const auto& file : files) {
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0) << file;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
    process->killAndWait(SIGTERM);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], testing::MatchesRegex(
                              R"(20[0-9-]+T[0-9:]+Z 127\.0\.0\.1 POST /v1/accounts 201 [0-9]+ [0-9]+\.[0-9])"));
    EXPECT_THAT(lines[1], testing::MatchesRegex(R"(.* GET /v1/languages/ENGLISH/leaderboard 200 [0-9]+ .*)"));
    EXPECT_THAT(lines[2], testing::MatchesRegex(R"(.* POST /v1/sessions 401 .*)"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(token), std::string::npos);
        EXPECT_EQ(line.find("pass-1"), std::string::npos);
        EXPECT_EQ(line.find('?'), std::string::npos);
    }
}

LEXAVO_ON_BOTH_BACKENDS(Resources);

} // namespace
