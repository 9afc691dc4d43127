// The daily puzzle's board over HTTP: the date window around the server's day, one result per player, date and
// language, who may send and read, and the order of the solvers.
#include "TestServer.h"

using namespace lexsrv::test;

namespace {

// The server's test clock, 1'700'000'000, is 2023-11-14 22:13:20 UTC.
constexpr const char* kToday = "2023-11-14";

std::string result(int seconds, int bonusWords) {
    return R"({"seconds":)" + std::to_string(seconds) + R"(,"bonusWords":)" + std::to_string(bonusWords) + "}";
}

std::string path(const std::string& date, const std::string& language = "ENGLISH") {
    return "/v1/daily/" + date + "/" + language;
}

std::vector<std::string> names(const Answer& board) {
    std::vector<std::string> out;
    for (const auto& entry : board.json["leaderboard"].GetArray()) out.push_back(entry["name"].GetString());
    return out;
}

class DailyBoard : public ServerTest {};

TEST_P(DailyBoard, TakesResultsOnlyForTheDaysAroundItsOwn) {
    Player p = server->signUp("alice");
    for (const char* date : {"2023-11-13", "2023-11-14", "2023-11-15"})
        EXPECT_EQ(server->post(path(date), result(60, 1), p.token).status, 201) << date;
    for (const char* date : {"2023-11-12", "2023-11-16", "2024-11-14"})
        EXPECT_EQ(server->post(path(date), result(60, 1), p.token).status, 422) << date;
    // A day later the window has moved with the clock.
    server->clock += 86400;
    EXPECT_EQ(server->post(path("2023-11-16"), result(60, 1), p.token).status, 201);
    EXPECT_EQ(server->post(path("2023-11-12", "HINDI"), result(60, 1), p.token).status, 422);
    for (const char* date : {"2023-02-30", "2023-1-05", "20231114", "2023-11-14x", "....-..-.."})
        EXPECT_EQ(server->post(path(date), result(60, 1), p.token).status, 400) << date;
}

TEST_P(DailyBoard, KeepsTheFirstResultOfEachPlayerDayAndLanguage) {
    Player p = server->signUp("alice");
    ASSERT_EQ(server->post(path(kToday), result(95, 2), p.token).status, 201);
    Answer again = server->post(path(kToday), result(10, 9), p.token);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.str("error"), "already_sent");
    EXPECT_EQ(server->post(path(kToday, "TAMIL"), result(40, 0), p.token).status, 201);
    EXPECT_EQ(server->post(path("2023-11-13"), result(40, 0), p.token).status, 201);

    Answer board = server->get(path(kToday) + "/leaderboard", p.token);
    ASSERT_EQ(board.status, 200);
    ASSERT_EQ(board.json["leaderboard"].Size(), 1u);
    EXPECT_EQ(board.json["leaderboard"][0]["seconds"].GetInt(), 95);
    EXPECT_EQ(board.json["leaderboard"][0]["bonusWords"].GetInt(), 2);
    EXPECT_EQ(board.json["userIndex"].GetInt(), 0);
}

TEST_P(DailyBoard, OnlyASignedInPlayerSendsAndOnlyTheirOwnResult) {
    EXPECT_EQ(server->post(path(kToday), result(30, 0)).status, 401);
    EXPECT_EQ(server->post(path(kToday), result(30, 0), std::string(64, 'a')).status, 401);
    Player p = server->signUp("alice");
    // The result is filed under the token's player; a body naming someone else changes nothing.
    ASSERT_EQ(server->post(path(kToday), R"({"seconds":30,"bonusWords":0,"userId":"someone"})", p.token).status, 201);
    ASSERT_EQ(server->del("/v1/sessions/current", p.token).status, 204);
    EXPECT_EQ(server->post(path(kToday, "HINDI"), result(30, 0), p.token).status, 401);

    Answer open = server->get(path(kToday) + "/leaderboard");
    ASSERT_EQ(open.status, 200);
    EXPECT_EQ(open.json["userIndex"].GetInt(), -1);
    ASSERT_EQ(open.json["leaderboard"].Size(), 1u);
    EXPECT_EQ(open.json["leaderboard"][0]["userId"].GetString(), p.userId);
}

TEST_P(DailyBoard, RefusesMalformedResultsAndPaths) {
    Player p = server->signUp("alice");
    for (const char* body : {R"({"bonusWords":1})", R"({"seconds":-1,"bonusWords":0})", R"({"seconds":86401,"bonusWords":0})",
                             R"({"seconds":"9","bonusWords":0})", R"({"seconds":9})", "[1]", "not json"})
        EXPECT_EQ(server->post(path(kToday), body, p.token).status, 400) << body;
    EXPECT_EQ(server->post(path(kToday, "KLINGON"), result(9, 0), p.token).status, 400);
    EXPECT_EQ(server->get(path(kToday, "english") + "/leaderboard").status, 400);
    EXPECT_EQ(server->get(path(kToday) + "/leaderboard?limit=0").status, 400);
    EXPECT_EQ(server->get(path("yesterday") + "/leaderboard").status, 400);
}

TEST_P(DailyBoard, ListsTheDaysSolversFastestFirstWithTheirPlaces) {
    const struct {
        const char* name;
        int seconds, bonus;
    } solvers[] = {{"slow", 300, 5}, {"quick", 42, 0}, {"tied_more_bonus", 120, 4}, {"tied_less_bonus", 120, 1}};
    std::vector<Player> players;
    for (const auto& s : solvers) {
        players.push_back(server->signUp(s.name));
        ASSERT_EQ(server->post(path(kToday), result(s.seconds, s.bonus), players.back().token).status, 201);
    }
    Answer board = server->get(path(kToday) + "/leaderboard", players[0].token);
    ASSERT_EQ(board.status, 200);
    EXPECT_EQ(names(board), (std::vector<std::string>{"quick", "tied_more_bonus", "tied_less_bonus", "slow"}));
    EXPECT_EQ(board.json["userIndex"].GetInt(), 3);
    EXPECT_EQ(server->get(path(kToday) + "/leaderboard?limit=1", players[3].token).json["userIndex"].GetInt(), 2);
    EXPECT_EQ(server->get(path(kToday) + "/leaderboard?limit=2").json["leaderboard"].Size(), 2u);
    // Another day and another language are boards of their own.
    EXPECT_EQ(server->get(path("2023-11-13") + "/leaderboard").json["leaderboard"].Size(), 0u);
    EXPECT_EQ(server->get(path(kToday, "TAMIL") + "/leaderboard").json["leaderboard"].Size(), 0u);
}

} // namespace

LEXAVO_ON_BOTH_BACKENDS(DailyBoard);
