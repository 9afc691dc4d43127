// What every request meets: health, the body and depth caps, JSON refusals, word reports and static files.
#include "RawClient.h"
#include "StaticFiles.h"
#include "TestServer.h"

#include "JsonBody.h"

#include <fstream>

using namespace lexsrv::test;

namespace {

class Requests : public ServerTest {};

TEST_P(Requests, HealthNamesTheSchemaVersion) {
    Answer a = server->get("/health");
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.str("status"), "ok");
    EXPECT_EQ(a.json["schema"].GetInt(), lexsrv::Store::latestSchema());
}

TEST_P(Requests, RestartingKeepsTheDataAndTheSchema) {
    Player p = server->signUp("alice");
    server->put("/v1/users/" + p.userId + "/languages/BANGLA", R"({"currentLevel":3,"coinCount":4})", p.token);
    server.reset();
    server = std::make_unique<TestServer>(db->url());
    EXPECT_EQ(server->get("/health").json["schema"].GetInt(), lexsrv::Store::latestSchema());
    Answer back = server->get("/v1/users/" + p.userId + "/languages", p.token);
    EXPECT_EQ(back.json[p.userId.c_str()]["BANGLA"]["currentLevel"].GetInt(), 3);
}

TEST_P(Requests, ProcessesStartingTogetherOnAFreshDatabaseMigrateItOnce) {
    server.reset();
    TestDatabase fresh(GetParam());
    std::vector<std::unique_ptr<TestServer>> servers(4);
    std::vector<std::thread> starts;
    for (auto& s : servers) starts.emplace_back([&] { s = std::make_unique<TestServer>(fresh.url()); });
    for (auto& t : starts) t.join();
    for (auto& s : servers) {
        ASSERT_GT(s->port(), 0);
        EXPECT_EQ(s->get("/health").json["schema"].GetInt(), lexsrv::Store::latestSchema());
    }
    Player p = servers[0]->signUp("alice");
    EXPECT_EQ(servers[3]->get("/v1/me", p.token).status, 200);
}

TEST_P(Requests, OversizedDeepOrMalformedBodiesAreRefusedWithJson) {
    Player p = server->signUp("alice");
    const std::string user = "/v1/users/" + p.userId + "/languages/ENGLISH";
    const std::string huge = R"({"currentLevel":1,"coinCount":1,"pad":")" + std::string(70 * 1024, 'x') + "\"}";
    auto nested = [](int depth) {
        return R"({"currentLevel":1,"coinCount":1,"n":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    struct Case {
        std::string body;
        int status;
        const char* error;
    };
    const std::vector<Case> cases = {
        {huge, 413, "too_large"},
        {nested(33), 400, "too_deep"},
        {"{\"currentLevel\":1,\"coinCount\":1,\"s\":\"[[[[\"}", 200, ""},
        {nested(32), 200, ""},
        {"{\"currentLevel\":1,", 400, "bad_json"},
        {"{\"currentLevel\":1,\"coinCount\":1} trailing", 400, "bad_json"},
        {"{\"currentLevel\":1,\"coinCount\":1,\"s\":\"\xff\"}", 400, "bad_json"},
        {"", 400, "bad_json"},
        {"42", 400, "bad_json"},
    };
    for (const Case& c : cases) {
        Answer a = server->put(user, c.body, p.token);
        EXPECT_EQ(a.status, c.status) << c.body.substr(0, 60);
        if (c.status != 200) {
            EXPECT_EQ(a.str("error"), c.error) << c.body.substr(0, 60);
            EXPECT_FALSE(a.str("message").empty());
        }
    }
}

TEST_P(Requests, UnknownRoutesAndMethodsAnswerJson) {
    for (const char* path : {"/v1/nothing", "/", "/v1/users"}) {
        Answer a = server->get(path);
        EXPECT_EQ(a.status, 404) << path;
        EXPECT_EQ(a.str("error"), "not_found") << path;
    }
    Answer a = server->post("/health", "{}");
    EXPECT_GE(a.status, 400);
    EXPECT_FALSE(a.str("error").empty());
}

TEST_P(Requests, WordReportsAreKeptWithTheLevelsLettersSignedInOrNot) {
    Player p = server->signUp("reporter");
    EXPECT_EQ(server->post("/v1/reports",
                           R"({"word":"tace","letters":"ACET","level":12,"language":"ENGLISH","note":"missing"})",
                           p.token)
                  .status,
              201);
    EXPECT_EQ(server->post("/v1/reports", R"({"word":"किताब","letters":"कताब","level":3,"language":"HINDI"})").status,
              201);
    for (const char* bad : {R"({"word":"","letters":"A","level":1,"language":"ENGLISH"})",
                            R"({"word":"a","letters":"A","level":-1,"language":"ENGLISH"})",
                            R"({"word":"a","letters":"A","level":1,"language":"X"})",
                            R"({"word":"a","level":1,"language":"ENGLISH"})",
                            R"({"word":"a","letters":"A","level":1,"language":"ENGLISH","note":5})"})
        EXPECT_EQ(server->post("/v1/reports", bad).status, 400) << bad;

    std::string error;
    auto database = lexsrv::Database::open(db->url(), 1, error);
    ASSERT_TRUE(database) << error;
    lexsrv::SqlRows rows;
    database->read([&](lexsrv::SqlConnection& c) {
        rows = c.query("SELECT user_id, word, letters, level, language, note FROM word_reports ORDER BY level DESC")
                   .value_or(lexsrv::SqlRows{});
        return true;
    });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (lexsrv::SqlRow{p.userId, "tace", "ACET", "12", "ENGLISH", "missing"}));
    EXPECT_EQ(rows[1], (lexsrv::SqlRow{std::nullopt, "किताब", "कताब", "3", "HINDI", ""}));
}

TEST_P(Requests, StaticFilesAreServedReadOnlyAndNothingOutsideTheirDirectory) {
    const auto root = db->dir() / "static";
    std::filesystem::create_directories(root / "games/lexavo");
    std::ofstream(root / "games/lexavo/more_games.json") << R"({"isMoreGamesVisible":true})";
    std::ofstream(db->dir() / "secret.txt") << "secret";
    std::filesystem::create_symlink(db->dir() / "secret.txt", root / "escape.txt");
    TestSettings serving;
    serving.staticDir = root.string();
    server = std::make_unique<TestServer>(db->url(), serving);

    Answer feed = server->get("/games/lexavo/more_games.json");
    EXPECT_EQ(feed.status, 200);
    EXPECT_EQ(feed.body, R"({"isMoreGamesVisible":true})");
    EXPECT_EQ(feed.headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(server->get("/games//lexavo/./more_games.json").status, 404);
    for (const char* path : {"/../secret.txt", "/games/../../secret.txt", "/%2e%2e/secret.txt",
                                    "/games/%2e%2e/%2e%2e/secret.txt", "/escape.txt", "/games", "/games/lexavo/",
                                    "/missing.json"}) {
        Answer a = server->get(path);
        EXPECT_EQ(a.status, 404) << path;
        EXPECT_EQ(a.body.find("secret"), std::string::npos) << path;
    }
    EXPECT_GE(server->put("/games/lexavo/more_games.json", "{}").status, 400);
    EXPECT_EQ(server->get("/health").status, 200) << "the API keeps its paths";
}

TEST_P(Requests, TextThatIsNotUnicodeIsRefusedWhereverItStands) {
    Player p = server->signUp("alice");
    const std::string user = "/v1/users/" + p.userId;
    auto named = [](const std::string& name) {
        return R"({"name":")" + name + R"(","profileUrl":"","language":"ENGLISH","currentLevel":1,"coinCount":1})";
    };
    const std::vector<std::pair<std::string, int>> cases = {
        {named("\\udc80"), 400},       {named("\\ud800"), 400},     {named("a\\ud800\\u0041"), 400},
        {named("\xed\xb2\x80"), 400}, {named("\xc0\x80"), 400},    {named("\xf4\x90\x80\x80"), 400},
        {named("\xe0\x80\x80"), 400}, {named("\\ud83d\\ude00"), 200}, {named("\xf0\x9f\x98\x80 ok"), 200},
    };
    for (const auto& [body, status] : cases) EXPECT_EQ(server->put(user, body, p.token).status, status) << body;
    EXPECT_EQ(server->post("/v1/accounts", R"({"name":"bob","password":"password1","displayName":"\udc80"})").status,
              400);
    EXPECT_EQ(server->post("/v1/reports", R"({"word":"\udfff","letters":"A","level":1,"language":"ENGLISH"})").status,
              400);
    Answer board = server->get("/v1/languages/ENGLISH/leaderboard");
    ASSERT_EQ(board.status, 200);
    EXPECT_TRUE(lexsrv::JsonBody::validUtf8(board.body));
    EXPECT_EQ(std::string(board.json["leaderboard"]["ENGLISH"][0]["name"].GetString()), "\xf0\x9f\x98\x80 ok");
}

TEST_P(Requests, ADeadDatabaseConnectionIsReplacedWithoutAnyRefusal) {
    Player p = server->signUp("alice");
    const std::string english = "/v1/users/" + p.userId + "/languages/ENGLISH";
    // Several requests at once leave several connections in the pool.
    std::vector<std::thread> fill;
    for (int i = 0; i < 6; ++i) fill.emplace_back([&] { server->get("/v1/me", p.token); });
    for (auto& t : fill) t.join();
    if (!db->dropConnections()) GTEST_SKIP() << "only a PostgreSQL connection can die under the server";
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(server->put(english, R"({"currentLevel":)" + std::to_string(i) + R"(,"coinCount":1})", p.token).status,
                  200)
            << i;
        EXPECT_EQ(server->get("/v1/me", p.token).status, 200) << i;
    }
    EXPECT_EQ(server->get("/health").status, 200);
}

TEST_P(Requests, OnlyListedOriginsMayCallFromABrowser) {
    TestSettings cors;
    cors.adjust = [](lexsrv::ServerOptions& o) { o.allowOrigins = {"https://play.example", "http://localhost:8000"}; };
    server = std::make_unique<TestServer>(db->url(), cors);
    RawClient client(server->port());
    RawAnswer listed = client.request("GET", "/health", {}, "Origin: https://play.example\r\n");
    EXPECT_EQ(listed.header("access-control-allow-origin"), "https://play.example");
    EXPECT_EQ(listed.header("vary"), "Origin");
    EXPECT_TRUE(client.request("GET", "/health", {}, "Origin: https://evil.example\r\n")
                    .header("access-control-allow-origin")
                    .empty());

    RawAnswer preflight = client.request("OPTIONS", "/v1/users/u1/languages/ENGLISH", {},
                                         "Origin: http://localhost:8000\r\nAccess-Control-Request-Method: PUT\r\n"
                                         "Access-Control-Request-Headers: authorization, content-type\r\n");
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.header("access-control-allow-origin"), "http://localhost:8000");
    EXPECT_NE(preflight.header("access-control-allow-methods").find("PUT"), std::string::npos);
    EXPECT_NE(preflight.header("access-control-allow-methods").find("DELETE"), std::string::npos);
    EXPECT_EQ(preflight.header("access-control-allow-headers"), "Authorization, Content-Type");
    RawAnswer unlisted = client.request("OPTIONS", "/v1/me", {}, "Origin: https://evil.example\r\n");
    EXPECT_EQ(unlisted.status, 204);
    EXPECT_TRUE(unlisted.header("access-control-allow-origin").empty());

    server = std::make_unique<TestServer>(db->url());
    EXPECT_TRUE(RawClient(server->port())
                    .request("GET", "/health", {}, "Origin: https://play.example\r\n")
                    .header("access-control-allow-origin")
                    .empty())
        << "no origin is listed by default";
}

TEST_P(Requests, StaticFilesCarryTheTypeABrowserNeeds) {
    const auto root = db->dir() / "web";
    std::filesystem::create_directories(root);
    const std::vector<std::pair<std::string, std::string>> types = {
        {"game.wasm", "application/wasm"},      {"game.js", "text/javascript"},
        {"index.html", "text/html; charset=utf-8"}, {"game.data", "application/octet-stream"},
        {"feed.json", "application/json"},       {"icon.png", "image/png"},
        {"style.css", "text/css"},               {"logo.SVG", "image/svg+xml"},
        {"unknown.xyz", "application/octet-stream"}, {"manifest.webmanifest", "application/manifest+json"},
    };
    for (const auto& [name, type] : types) std::ofstream(root / name) << name;
    TestSettings serving;
    serving.staticDir = root.string();
    server = std::make_unique<TestServer>(db->url(), serving);
    for (const auto& [name, type] : types) {
        Answer a = server->get("/" + name);
        EXPECT_EQ(a.status, 200) << name;
        EXPECT_EQ(a.body, name);
        EXPECT_EQ(a.headers.find("Content-Type")->second, type) << name;
    }
    httplib::Client client("127.0.0.1", server->port());
    auto head = client.Head("/game.wasm");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(std::string("game.wasm").size()));
    EXPECT_EQ(head->get_header_value("Content-Type"), "application/wasm");
    EXPECT_TRUE(head->body.empty());
    EXPECT_EQ(client.Head("/health")->status, 200) << "HEAD is answered wherever GET is";
}

LEXAVO_ON_BOTH_BACKENDS(Requests);

} // namespace
