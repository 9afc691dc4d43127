// What a stranger may cost without an account: word reports, open connections, writes from other sites' pages,
// the user-id list; and what others see of a player: names and picture addresses; CORS on every answer.
#include "RawClient.h"
#include "TestServer.h"

#include <algorithm>

using namespace lexsrv::test;
using namespace std::chrono_literals;

namespace {

class Guard : public ServerTest {
protected:
    std::int64_t count(const std::string& sql) {
        std::string error;
        auto database = lexsrv::Database::open(db->url(), 1, error);
        std::int64_t n = -1;
        database->read([&](lexsrv::SqlConnection& c) {
            auto rows = c.query(sql);
            if (rows && !rows->empty()) n = std::stoll(*rows->front()[0]);
            return true;
        });
        return n;
    }
    std::int64_t reports() { return count("SELECT COUNT(*) FROM word_reports"); }
};

std::string report(const std::string& word, const std::string& extra = {}) {
    return R"({"word":")" + word + R"(","letters":"ABC","level":1,"language":"ENGLISH")" + extra + "}";
}

TEST_P(Guard, AFloodOfReportsFromOneAddressIsRefusedCheaplyAndOthersAreServedAtOnce) {
    RawClient flood(server->port(), "127.0.0.2");
    int stored = 0, refused = 0;
    std::string retryAfter;
    for (int i = 0; i < 300; ++i) {
        RawAnswer a = flood.request("POST", "/v1/reports", report("w" + std::to_string(i)));
        stored += a.status == 201;
        refused += a.status == 429;
        if (a.status == 429) retryAfter = a.header("retry-after");
    }
    EXPECT_EQ(stored, 5) << "a burst of a few";
    EXPECT_EQ(refused, 295);
    EXPECT_EQ(retryAfter, "12");
    EXPECT_EQ(RawClient(server->port(), "127.0.0.3").request("POST", "/v1/reports", report("other")).status, 201)
        << "another address is not slowed";
    EXPECT_EQ(reports(), 6) << "the database holds what was accepted, nothing of the flood";

    server->clock += 12;
    EXPECT_EQ(flood.request("POST", "/v1/reports", report("later")).status, 201) << "the budget refills";
    EXPECT_EQ(flood.request("POST", "/v1/reports", report("later2")).status, 429);

    // An account is bounded wherever it sends from.
    Player p = server->signUp("reporter");
    int byAccount = 0;
    for (int i = 0; i < 12; ++i)
        byAccount += RawClient(server->port(), "127.0.1." + std::to_string(i + 1))
                         .request("POST", "/v1/reports", report("a" + std::to_string(i)),
                                  "Authorization: Bearer " + p.token + "\r\n")
                         .status == 201;
    EXPECT_EQ(byAccount, 5);
}

TEST_P(Guard, TheReportsKeptADayAreBoundedOverEveryoneAndARetryIsStoredOnce) {
    TestSettings small;
    small.adjust = [](lexsrv::ServerOptions& o) { o.api.reportsPerDay = 3; };
    server = std::make_unique<TestServer>(db->url(), small);
    server->clock = 1'700'006'400; // a UTC midnight
    const std::string key = R"(,"idempotencyKey":"k-0123456789abcdef")";
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(RawClient(server->port(), "127.0.0.2").request("POST", "/v1/reports", report("same", key)).status,
                  201)
            << "a retry is answered as the first try was";
    EXPECT_EQ(reports(), 1) << "and stored once";
    // Tries that race each other, as a retry may race its first try still in flight, store it once too.
    std::vector<std::thread> racers;
    std::atomic<int> answered{0};
    for (int i = 0; i < 8; ++i)
        racers.emplace_back([&, i] {
            answered += RawClient(server->port(), "127.0.4." + std::to_string(i + 1))
                            .request("POST", "/v1/reports", report("raced", R"(,"idempotencyKey":"race-0123456789abcdef")"))
                            .status == 201;
        });
    for (auto& t : racers) t.join();
    EXPECT_EQ(answered.load(), 8);
    EXPECT_EQ(reports(), 2);
    for (const char* bad : {R"(,"idempotencyKey":"short")", R"(,"idempotencyKey":"has spaces in it....")",
                            R"(,"idempotencyKey":7)"})
        EXPECT_EQ(server->post("/v1/reports", report("bad", bad)).status, 400) << bad;

    EXPECT_EQ(RawClient(server->port(), "127.0.2.1").request("POST", "/v1/reports", report("third")).status, 201);
    RawAnswer full = RawClient(server->port(), "127.0.3.1").request("POST", "/v1/reports", report("full"));
    EXPECT_EQ(full.status, 429);
    EXPECT_EQ(full.header("retry-after"), "86400");
    EXPECT_EQ(reports(), 3);
    server->clock += 86400;
    EXPECT_EQ(RawClient(server->port(), "127.0.3.1").request("POST", "/v1/reports", report("next day")).status, 201);
}

TEST_P(Guard, IdleConnectionsFromOneAddressCannotKeepAnotherOut) {
    TestSettings small;
    small.adjust = [](lexsrv::ServerOptions& o) {
        o.limits.maxConnections = 120;
        o.limits.connectionsPerAddress = 40;
    };
    server = std::make_unique<TestServer>(db->url(), small);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 150; ++i) idle.push_back(std::make_unique<RawClient>(server->port(), "127.0.0.2"));

    RawClient other(server->port(), "127.0.0.3");
    EXPECT_EQ(other.request("GET", "/health").status, 200) << "another address gets in at once";

    int served = 0;
    for (auto& c : idle) served += c->request("GET", "/health").status == 200;
    EXPECT_EQ(served, 40) << "one address holds its share and no more";
    idle.clear();
    EXPECT_EQ(RawClient(server->port(), "127.0.0.2").request("GET", "/health").status, 200)
        << "a closed connection frees its place";
}

TEST_P(Guard, WritesOtherThanJsonAreRefusedBeforeTheyAct) {
    Player p = server->signUp("writer");
    const std::string account = R"({"name":"mallory","password":"password1"})";
    struct Case {
        const char* method;
        std::string path, type, body;
    };
    const std::vector<Case> cases = {
        {"POST", "/v1/accounts", "text/plain", account},
        {"POST", "/v1/accounts", "application/x-www-form-urlencoded", account},
        {"POST", "/v1/sessions", "text/plain;charset=UTF-8", R"({"name":"writer","password":"password1"})"},
        {"POST", "/v1/reports", "multipart/form-data; boundary=x", report("cross-site")},
        {"POST", "/v1/reports", "", report("no type")},
        {"POST", "/v1/reports", "application/jsonp", report("near miss")},
        {"PUT", "/v1/users/" + p.userId + "/languages/ENGLISH", "text/plain", R"({"currentLevel":9,"coinCount":9})"},
    };
    for (const Case& c : cases) {
        RawClient client(server->port());
        std::string text = std::string(c.method) + " " + c.path + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                           p.token + "\r\n";
        if (!c.type.empty()) text += "Content-Type: " + c.type + "\r\n";
        text += "Content-Length: " + std::to_string(c.body.size()) + "\r\n\r\n" + c.body;
        ASSERT_TRUE(client.send(text));
        RawAnswer a = client.read();
        EXPECT_EQ(a.status, 415) << c.path << " " << c.type;
        EXPECT_NE(a.body.find("unsupported_type"), std::string::npos);
    }
    EXPECT_EQ(reports(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM progress"), 0);
    EXPECT_EQ(server->post("/v1/reports", report("json"), {}, {{"Content-Type", "Application/JSON; charset=utf-8"}})
                  .status,
              201)
        << "JSON with parameters, in any case, is JSON";
}

TEST_P(Guard, NamesOthersSeeAreNormalisedAndRefuseInvisibleOrControlCharacters) {
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"right-to-left override", "\u202Eevil"},
        {"isolate", "a\u2066b"},
        {"zero-width space", "a\u200Bb"},
        {"zero-width joiner", "a\u200Db"},
        {"byte order mark", "\uFEFFname"},
        {"escape", "\\u001b[31mred"},
        {"line break", "a\\r\\nb"},
        {"tab", "a\\tb"},
        {"line separator", "a\u2028b"},
        {"only spaces", "   "},
        {"blank filler", "\u3164"},
        {"private use", "a\uE000"},
        {"too long", std::string(65, 'n')},
        {"too long once composed", std::string(63, 'n') + "e\u0301"},
    };
    Player p = server->signUp("shown");
    const std::string push = R"(","profileUrl":"","language":"ENGLISH","currentLevel":1,"coinCount":1})";
    for (const auto& [what, name] : bad) {
        EXPECT_EQ(server->post("/v1/accounts", R"({"name":"n1","password":"password1","displayName":")" + name + "\"}")
                      .status,
                  400)
            << what;
        EXPECT_EQ(server->put("/v1/users/" + p.userId, R"({"name":")" + name + push, p.token).status, 400) << what;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM board"), 0);

    Answer made = server->post("/v1/accounts", R"({"name":"jose","password":"password1","displayName":"Jose\u0301 ಕನ್ನಡ"})");
    ASSERT_EQ(made.status, 201) << made.body;
    EXPECT_EQ(server->get("/v1/me", made.str("token")).str("displayName"), "Jos\u00e9 ಕನ್ನಡ") << "kept composed";
    EXPECT_EQ(server->put("/v1/users/" + p.userId, R"({"name":"ಕ್\u200cಷ ന്\u200d)" + push, p.token).status, 200)
        << "a joiner after a virama asks for a conjunct's other form";
    ASSERT_EQ(server->put("/v1/users/" + p.userId, R"({"name":"Zoe\u0308)" + push, p.token).status, 200);
    Answer board = server->get("/v1/languages/ENGLISH/leaderboard");
    EXPECT_EQ(std::string(board.json["leaderboard"]["ENGLISH"][0]["name"].GetString()), "Zo\u00eb");
}

TEST_P(Guard, PictureAddressesMustBePublicWebAddresses) {
    Player p = server->signUp("pictured");
    auto push = [&](const std::string& url) {
        return server
            ->put("/v1/users/" + p.userId,
                  R"({"name":"P","profileUrl":")" + url + R"(","language":"ENGLISH","currentLevel":1,"coinCount":1})",
                  p.token)
            .status;
    };
    for (const char* bad :
         {"http://x\\r\\nSet-Cookie: a=b", "http://example.org/a b.png", "http://example.org/\\u00e9.png",
          "ftp://example.org/a.png", "javascript:alert(1)", "https://", "http:///a.png", "http://user@example.org/a",
          "http://example.org\\\\@evil.org/", "http://127.0.0.1/a.png", "http://127.1/a.png", "http://2130706433/",
          "http://0x7f000001/", "http://localhost/a.png", "http://LOCALHOST./a.png", "http://printer.local/a",
          "http://intranet/a.png", "http://10.1.2.3/a", "http://172.16.5.4/a", "http://192.168.1.1/a",
          "http://169.254.169.254/latest/meta-data", "http://100.64.0.1/", "http://0.0.0.0/", "http://[::1]/a",
          "http://[fe80::1]/a", "http://[fd00::1]/a", "http://[::ffff:127.0.0.1]/a", "http://example.org:0/",
          "http://example.org:99999/", "http://example.org:8o/", "http://exa_mple.org/", "http://a..b.org/"})
        EXPECT_EQ(push(bad), 400) << bad;
    for (const char* good : {"", "https://cdn.example.org/p/1.png?s=100#x", "http://93.184.216.34/a.png",
                             "https://example.org:8443/a", "http://[2001:db8::1]/a.png", "https://Example.ORG."})
        EXPECT_EQ(push(good), 200) << good;

    // A server that only a private network uses may let its players' pictures come from that network.
    TestSettings lan;
    lan.adjust = [](lexsrv::ServerOptions& o) { o.api.privatePictures = true; };
    server = std::make_unique<TestServer>(db->url(), lan);
    for (const char* local : {"http://127.0.0.1:8080/photos/a.png", "http://nas/a.png", "http://192.168.1.1/a"})
        EXPECT_EQ(push(local), 200) << local;
    for (const char* bad : {"http://x\\r\\nSet-Cookie: a=b", "ftp://nas/a", "http://user@nas/a"})
        EXPECT_EQ(push(bad), 400) << bad;
}

TEST_P(Guard, EveryAnswerVariesByOriginAndAllowedOnesGetCorsEvenFromTheHttpLayer) {
    TestSettings cors;
    cors.adjust = [](lexsrv::ServerOptions& o) { o.allowOrigins = {"https://play.example"}; };
    server = std::make_unique<TestServer>(db->url(), cors);
    const std::string allowed = "Origin: https://play.example\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    const std::vector<Case> cases = {
        {"ordinary", "GET /health HTTP/1.1\r\nHost: x\r\n" + allowed + "\r\n", 200},
        {"unknown route", "GET /v1/nothing HTTP/1.1\r\nHost: x\r\n" + allowed + "\r\n", 404},
        {"header too long", "GET /health HTTP/1.1\r\nHost: x\r\n" + allowed + "X-Long: " + std::string(20000, 'a') +
                                "\r\n\r\n",
         431},
        {"body too long", "POST /v1/reports HTTP/1.1\r\nHost: x\r\n" + allowed +
                              "Content-Type: application/json\r\nContent-Length: 70000\r\n\r\n",
         413},
        {"bad framing", "POST /v1/reports HTTP/1.1\r\nHost: x\r\n" + allowed +
                            "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         400},
        {"not json", "POST /v1/reports HTTP/1.1\r\nHost: x\r\n" + allowed + "Content-Length: 0\r\n\r\n", 415},
    };
    for (const Case& c : cases) {
        RawClient client(server->port());
        ASSERT_TRUE(client.send(c.bytes)) << c.name;
        RawAnswer a = client.read();
        EXPECT_EQ(a.status, c.status) << c.name;
        EXPECT_EQ(a.header("access-control-allow-origin"), "https://play.example") << c.name;
        EXPECT_EQ(a.header("vary"), "Origin") << c.name;
    }
    RawAnswer stranger = RawClient(server->port()).request("GET", "/health", {}, "Origin: https://evil.example\r\n");
    EXPECT_EQ(stranger.header("access-control-allow-origin"), "");
    EXPECT_EQ(stranger.header("vary"), "Origin");
    EXPECT_EQ(RawClient(server->port()).request("GET", "/health").header("vary"), "Origin");
}

TEST_P(Guard, UserIdsComeInBoundedPagesAndOneIdCanBeAskedFor) {
    std::vector<std::string> ids;
    Player asker = server->signUp("asker");
    for (int i = 0; i < 5; ++i) {
        Player p = server->signUp("p" + std::to_string(i));
        ASSERT_EQ(server->put("/v1/users/" + p.userId + "/languages/TAMIL", R"({"currentLevel":1,"coinCount":0})",
                              p.token)
                      .status,
                  200);
        ids.push_back(p.userId);
    }
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> seen;
    std::string from;
    for (int page = 0; page < 5; ++page) {
        Answer a = server->get("/v1/languages/TAMIL/user-ids?limit=2&from=" + from, asker.token);
        ASSERT_EQ(a.status, 200) << a.body;
        for (const auto& id : a.json["languageData"].GetArray()) seen.emplace_back(id.GetString());
        EXPECT_LE(a.json["languageData"].Size(), 2u);
        from = a.str("next");
        if (from.empty()) break;
    }
    EXPECT_EQ(seen, ids) << "the pages together hold every id once, in order";

    Answer own = server->get("/v1/languages/TAMIL/user-ids?limit=1&from=" + ids[2], asker.token);
    ASSERT_EQ(own.json["languageData"].Size(), 1u);
    EXPECT_EQ(std::string(own.json["languageData"][0].GetString()), ids[2]);
    Answer absent = server->get("/v1/languages/TAMIL/user-ids?limit=1&from=" + asker.userId, asker.token);
    EXPECT_TRUE(absent.json["languageData"].Size() == 0 ||
                std::string(absent.json["languageData"][0].GetString()) != asker.userId);
    for (const char* bad : {"?limit=0", "?limit=1001", "?limit=x"})
        EXPECT_EQ(server->get(std::string("/v1/languages/TAMIL/user-ids") + bad, asker.token).status, 400) << bad;
    EXPECT_EQ(server->get("/v1/languages/TAMIL/user-ids").status, 401);
}

TEST_P(Guard, ThrottleCountsExpireAlsoForNamesThatDoNotExist) {
    for (int i = 0; i < 30; ++i)
        server->post("/v1/sessions", R"({"name":"ghost)" + std::to_string(i) + R"(","password":"password1"})");
    EXPECT_GT(count("SELECT COUNT(*) FROM sign_in_failures"), 30);
    server->clock += 16 * 60;
    server->post("/v1/sessions", R"({"name":"anyone","password":"password1"})");
    EXPECT_LE(count("SELECT COUNT(*) FROM sign_in_failures"), 3) << "only the newest attempt's counts are left";
}

LEXAVO_ON_BOTH_BACKENDS(Guard);

} // namespace
