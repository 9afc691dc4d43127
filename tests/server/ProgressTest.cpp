// Cloud progress and the leaderboard: what a player writes, who may read it, and the rank order.
#include "TestServer.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

using namespace lexsrv::test;

namespace {

std::string progress(int level, int coins) {
    return R"({"currentLevel":)" + std::to_string(level) + R"(,"coinCount":)" + std::to_string(coins) + "}";
}

std::string record(const std::string& name, const std::string& language, int level, int coins) {
    return R"({"name":")" + name + R"(","profileUrl":"https://pics.example/)" + name + R"(.png","language":")" +
           language + R"(","currentLevel":)" + std::to_string(level) + R"(,"coinCount":)" + std::to_string(coins) +
           "}";
}

std::string compact(const rapidjson::Value& v) {
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    v.Accept(w);
    return b.GetString();
}

class Progress : public ServerTest {};

TEST_P(Progress, APlayerReadsBackWhatTheyPushedPerLanguage) {
    Player p = server->signUp("alice");
    const std::string base = "/v1/users/" + p.userId + "/languages";
    Answer empty = server->get(base, p.token);
    ASSERT_EQ(empty.status, 200);
    EXPECT_EQ(compact(empty.json), R"({")" + p.userId + R"(":{}})");

    EXPECT_EQ(server->put(base + "/ENGLISH", progress(5, 300), p.token).status, 200);
    EXPECT_EQ(server->put(base + "/HINDI", progress(95, 40), p.token).status, 200);
    EXPECT_EQ(server->put(base + "/ENGLISH", progress(7, 250), p.token).status, 200);
    Answer all = server->get(base, p.token);
    EXPECT_EQ(compact(all.json), R"({")" + p.userId +
                                     R"(":{"ENGLISH":{"currentLevel":7,"coinCount":250},)"
                                     R"("HINDI":{"currentLevel":95,"coinCount":40}}})");
}

TEST_P(Progress, APushNeverLowersTheLevelButTheNewestCoinsAreKept) {
    Player p = server->signUp("alice");
    const std::string english = "/v1/users/" + p.userId + "/languages/ENGLISH";
    EXPECT_EQ(server->put(english, progress(12, 500), p.token).status, 200);
    EXPECT_EQ(server->put(english, progress(11, 320), p.token).status, 200);
    EXPECT_EQ(compact(server->get("/v1/users/" + p.userId + "/languages", p.token).json),
              R"({")" + p.userId + R"(":{"ENGLISH":{"currentLevel":12,"coinCount":320}}})");
    EXPECT_EQ(server->put(english, progress(13, 10), p.token).status, 200);
    EXPECT_EQ(server->get("/v1/users/" + p.userId + "/languages", p.token).json[p.userId.c_str()]["ENGLISH"]
                  ["currentLevel"]
                      .GetInt(),
              13);

    const std::string user = "/v1/users/" + p.userId;
    EXPECT_EQ(server->put(user, record("alice", "ENGLISH", 12, 500), p.token).status, 200);
    EXPECT_EQ(server->put(user, record("alice", "ENGLISH", 11, 320), p.token).status, 200);
    Answer board = server->get("/v1/languages/ENGLISH/leaderboard", p.token);
    const auto& entry = board.json["leaderboard"]["ENGLISH"][0];
    EXPECT_EQ(entry["currentLevel"].GetInt(), 12) << "the leaderboard's level never falls either";
    EXPECT_EQ(entry["coinCount"].GetInt(), 320);
}

TEST_P(Progress, NobodyWritesOrReadsAnotherPlayersRecords) {
    Player owner = server->signUp("owner");
    Player intruder = server->signUp("intruder");
    const std::string mine = "/v1/users/" + owner.userId;
    ASSERT_EQ(server->put(mine + "/languages/ENGLISH", progress(5, 100), owner.token).status, 200);

    EXPECT_EQ(server->put(mine + "/languages/ENGLISH", progress(0, 0), intruder.token).status, 403);
    EXPECT_EQ(server->put(mine, record("x", "ENGLISH", 0, 0), intruder.token).status, 403);
    EXPECT_EQ(server->get(mine + "/languages", intruder.token).status, 403);
    EXPECT_EQ(server->put(mine + "/languages/ENGLISH", progress(0, 0)).status, 401);
    EXPECT_EQ(server->put(mine, record("x", "ENGLISH", 0, 0)).status, 401);
    EXPECT_EQ(server->get(mine + "/languages").status, 401);

    Answer kept = server->get(mine + "/languages", owner.token);
    EXPECT_EQ(kept.json[owner.userId.c_str()]["ENGLISH"]["currentLevel"].GetInt(), 5);
    EXPECT_EQ(server->get("/v1/languages/ENGLISH/leaderboard").json["leaderboard"]["ENGLISH"].Size(), 0u);
}

TEST_P(Progress, RefusesBadValuesAndLanguages) {
    Player p = server->signUp("alice");
    const std::string user = "/v1/users/" + p.userId;
    const std::vector<std::pair<std::string, std::string>> languageWrites = {
        {"/languages/KLINGON", progress(1, 1)},
        {"/languages/english", progress(1, 1)},
        {"/languages/ENGLISH", progress(-1, 1)},
        {"/languages/ENGLISH", progress(1, -1)},
        {"/languages/ENGLISH", R"({"currentLevel":2147483648,"coinCount":1})"},
        {"/languages/ENGLISH", R"({"currentLevel":1.5,"coinCount":1})"},
        {"/languages/ENGLISH", R"({"currentLevel":"3","coinCount":1})"},
        {"/languages/ENGLISH", R"({"coinCount":1})"},
        {"/languages/ENGLISH", R"([1,2])"},
        {"", record("a", "KLINGON", 1, 1)},
        {"", R"({"name":"a","profileUrl":"file:///etc/passwd","language":"ENGLISH","currentLevel":1,"coinCount":1})"},
        {"", R"({"name":"a","profileUrl":"","language":"ENGLISH","coinCount":1})"},
        {"", R"({"name":"a\u0000b","profileUrl":"","language":"ENGLISH","currentLevel":1,"coinCount":1})"},
    };
    for (const auto& [path, body] : languageWrites) {
        Answer a = server->put(user + path, body, p.token);
        EXPECT_EQ(a.status, 400) << path << " " << body;
        EXPECT_FALSE(a.str("error").empty());
    }
    EXPECT_EQ(server->get(user + "/languages", p.token).body, R"({")" + p.userId + R"(":{}})");
    EXPECT_EQ(server->get("/v1/languages/KLINGON/user-ids", p.token).status, 400);
    EXPECT_EQ(server->get("/v1/languages/KLINGON/leaderboard").status, 400);
}

TEST_P(Progress, UserIdsListThePlayersWithDataInThatLanguage) {
    Player a = server->signUp("a"), b = server->signUp("b"), c = server->signUp("c");
    server->put("/v1/users/" + a.userId + "/languages/HINDI", progress(1, 1), a.token);
    server->put("/v1/users/" + b.userId + "/languages/HINDI", progress(1, 1), b.token);
    server->put("/v1/users/" + c.userId + "/languages/TAMIL", progress(1, 1), c.token);
    Answer hindi = server->get("/v1/languages/HINDI/user-ids", c.token);
    ASSERT_EQ(hindi.status, 200);
    std::set<std::string> ids;
    for (const auto& id : hindi.json["languageData"].GetArray()) ids.insert(id.GetString());
    EXPECT_EQ(ids, (std::set<std::string>{a.userId, b.userId}));
    EXPECT_EQ(server->get("/v1/languages/ENGLISH/user-ids", c.token).body, R"({"languageData":[]})");
    EXPECT_EQ(server->get("/v1/languages/HINDI/user-ids").status, 401);
}

TEST_P(Progress, TheLeaderboardRanksByLevelsThenCoinsThenIdWithTheCallersRank) {
    struct Entry {
        std::string name;
        int level, coins;
    };
    const std::vector<Entry> entries = {{"low", 3, 900}, {"top", 20, 10}, {"mid", 10, 500}, {"mid2", 10, 800}};
    std::map<std::string, Player> players;
    for (const Entry& e : entries) {
        Player p = server->signUp(e.name);
        players[e.name] = p;
        ASSERT_EQ(server->put("/v1/users/" + p.userId, record(e.name, "ENGLISH", e.level, e.coins), p.token).status,
                  200);
    }
    Player other = server->signUp("hindiOnly");
    server->put("/v1/users/" + other.userId, record("hindiOnly", "HINDI", 50, 5), other.token);

    Answer board = server->get("/v1/languages/ENGLISH/leaderboard", players["low"].token);
    ASSERT_EQ(board.status, 200) << board.body;
    const auto& list = board.json["leaderboard"]["ENGLISH"];
    ASSERT_EQ(list.Size(), 4u);
    const std::vector<std::string> order = {"top", "mid2", "mid", "low"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(list[i]["name"].GetString(), order[i]);
        EXPECT_EQ(list[i]["fbId"].GetString(), players[order[i]].userId);
    }
    EXPECT_EQ(list[0]["profileUrl"].GetString(), std::string("https://pics.example/top.png"));
    EXPECT_EQ(list[1]["currentLevel"].GetInt(), 10);
    EXPECT_EQ(list[1]["coinCount"].GetInt(), 800);
    EXPECT_EQ(board.json["userIndex"].GetInt(), 3);

    EXPECT_EQ(server->get("/v1/languages/ENGLISH/leaderboard?limit=2", players["mid"].token).json["userIndex"].GetInt(), 2);
    EXPECT_EQ(server->get("/v1/languages/ENGLISH/leaderboard?limit=2").json["leaderboard"]["ENGLISH"].Size(), 2u);
    EXPECT_EQ(server->get("/v1/languages/ENGLISH/leaderboard").json["userIndex"].GetInt(), -1);
    EXPECT_EQ(server->get("/v1/languages/ENGLISH/leaderboard", other.token).json["userIndex"].GetInt(), -1);
    EXPECT_EQ(server->get("/v1/languages/ENGLISH/leaderboard", std::string(64, 'f')).json["userIndex"].GetInt(), -1);

    // Equal levels and coins fall back to the id, so the order never depends on the database's whim.
    Player twinA = server->signUp("twinA"), twinB = server->signUp("twinB");
    server->put("/v1/users/" + twinA.userId, record("twinA", "TAMIL", 4, 4), twinA.token);
    server->put("/v1/users/" + twinB.userId, record("twinB", "TAMIL", 4, 4), twinB.token);
    const bool aFirst = twinA.userId < twinB.userId;
    EXPECT_EQ(server->get("/v1/languages/TAMIL/leaderboard", twinA.token).json["userIndex"].GetInt(), aFirst ? 0 : 1);
    EXPECT_EQ(server->get("/v1/languages/TAMIL/leaderboard", twinB.token).json["userIndex"].GetInt(), aFirst ? 1 : 0);
}

TEST_P(Progress, TheLeaderboardLimitIsFromOneTo500) {
    for (const char* bad : {"0", "501", "-1", "abc", "10x", ""}) {
        Answer a = server->get(std::string("/v1/languages/ENGLISH/leaderboard?limit=") + bad);
        EXPECT_EQ(a.status, 400) << bad;
        EXPECT_EQ(a.str("error"), "bad_limit") << bad;
    }
    for (const char* good : {"1", "500"}) EXPECT_EQ(server->get(std::string("/v1/languages/ENGLISH/leaderboard?limit=") + good).status, 200);
}

TEST_P(Progress, ACachedLeaderboardShowsOwnPushesWithinAFractionOfASecondAndOtherProcessesWithinItsLifetime) {
    TestSettings cached;
    cached.boardCacheSeconds = 2;
    server = std::make_unique<TestServer>(db->url(), cached);
    auto other = secondServer();
    Player a = server->signUp("a"), b = server->signUp("b"), c = server->signUp("c");
    auto board = [&](const std::string& query) {
        Answer answer = server->get("/v1/languages/HINDI/leaderboard" + query, b.token);
        std::string out;
        for (const auto& e : answer.json["leaderboard"]["HINDI"].GetArray())
            out += std::string(e["name"].GetString()) + " ";
        return out + std::to_string(answer.json["userIndex"].GetInt());
    };
    server->put("/v1/users/" + a.userId, record("a", "HINDI", 5, 0), a.token);
    EXPECT_EQ(board(""), "a -1");
    server->put("/v1/users/" + b.userId, record("b", "HINDI", 9, 0), b.token);
    EXPECT_EQ(board(""), "a -1") << "within the reread gap the copy serves on, however many pushes come";
    server->clock += 1;
    EXPECT_EQ(board(""), "b a 0") << "a push through this process shows once the gap is over";

    other->put("/v1/users/" + c.userId, record("c", "HINDI", 20, 0), c.token);
    server->clock += 1;
    EXPECT_EQ(board(""), "b a 0") << "another process's push waits for the copy to age";
    EXPECT_EQ(board("?limit=1"), "b 0") << "every limit comes from the same copy";
    server->clock += 1;
    EXPECT_EQ(board(""), "c b a 1");
    EXPECT_EQ(board("?limit=1"), "c 1");
    EXPECT_EQ(server->get("/v1/languages/ENGLISH/leaderboard").body, R"({"leaderboard":{"ENGLISH":[]},"userIndex":-1})");

    // Once fresh, the cached answer is the database's answer, ties and ranks included.
    std::vector<Player> more;
    for (int i = 0; i < 6; ++i) {
        more.push_back(server->signUp("tie" + std::to_string(i)));
        server->put("/v1/users/" + more.back().userId, record("t", "HINDI", 5 + i % 2, i % 3), more.back().token);
    }
    server->clock += 2;
    auto direct = secondServer();
    for (const Player& p : more)
        for (const char* query : {"", "?limit=3"}) {
            const std::string path = std::string("/v1/languages/HINDI/leaderboard") + query;
            EXPECT_EQ(server->get(path, p.token).body, direct->get(path, p.token).body) << query;
        }
}

TEST_P(Progress, ARecordPushThatChangesNothingKeepsTheCachedBoard) {
    TestSettings cached;
    cached.boardCacheSeconds = 5;
    server = std::make_unique<TestServer>(db->url(), cached);
    auto other = secondServer();
    Player a = server->signUp("a"), c = server->signUp("c");
    auto names = [&] {
        const Answer answer = server->get("/v1/languages/HINDI/leaderboard");
        std::string out;
        for (const auto& e : answer.json["leaderboard"]["HINDI"].GetArray()) out += std::string(e["name"].GetString()) + " ";
        return out;
    };
    ASSERT_EQ(server->put("/v1/users/" + a.userId, record("a", "HINDI", 5, 7), a.token).status, 200);
    EXPECT_EQ(names(), "a ");
    // Another process's push shows only once this process reads again: it tells whether a push invalidated.
    ASSERT_EQ(other->put("/v1/users/" + c.userId, record("c", "HINDI", 9, 0), c.token).status, 200);
    struct Case {
        const char* what;
        std::string body;
        bool rereads;
    };
    const Case cases[] = {
        {"the same record again", record("a", "HINDI", 5, 7), false},
        {"a lower level (the stored one stays)", record("a", "HINDI", 3, 7), false},
        {"other coins", record("a", "HINDI", 5, 8), true},
    };
    for (const Case& k : cases) {
        ASSERT_EQ(server->put("/v1/users/" + a.userId, k.body, a.token).status, 200) << k.what;
        server->clock += 1;
        EXPECT_EQ(names(), k.rereads ? "c a " : "a ") << k.what;
    }
}

TEST_P(Progress, SeveralProcessesOnOneDatabaseSeeEachOthersWrites) {
    Player p = server->signUp("shared");
    auto other = secondServer();
    ASSERT_EQ(other->put("/v1/users/" + p.userId + "/languages/ODIA", progress(12, 34), p.token).status, 200);
    EXPECT_EQ(server->get("/v1/users/" + p.userId + "/languages", p.token).json[p.userId.c_str()]["ODIA"]["coinCount"].GetInt(),
              34);
    EXPECT_EQ(other->del("/v1/sessions/current", p.token).status, 204);
    EXPECT_EQ(server->get("/v1/me", p.token).status, 401);
}

LEXAVO_ON_BOTH_BACKENDS(Progress);

} // namespace
