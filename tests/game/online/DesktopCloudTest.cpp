// The desktop host's cloud client against an HTTP server on loopback: sign-in and its secret, what each
// operation sends, how answers reach the game, and what a hostile, failing or absent server does.
#include "OnlineTestEnv.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "online/FacebookManager.h"
#include "platform/desktop/CloudSession.h"

#include "engine/net/HttpClient.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

using Outcome = SignInPlugin::Outcome;
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class DesktopCloudTest : public ::testing::Test {
protected:
    Outcome submit(const std::string& name, const std::string& password, bool create) {
        Outcome outcome = Outcome::NO_SERVICE;
        env.host->getSignIn().submitCredentials(name, password, create, [&](Outcome o) { outcome = o; });
        env.settle();
        return outcome;
    }
    std::filesystem::path sessionFile() const { return env.app.dataDir() / CloudSession::FILE_NAME; }

    OnlineTestEnv env;
};

TEST_F(DesktopCloudTest, TheTokenIsKeptOnlyInAPrivateSessionFile) {
    ASSERT_TRUE(env.signIn());
    EXPECT_EQ(prefs()->getStringForKey("connectAs", ""), "facebook");
    EXPECT_EQ(prefs()->getStringForKey("facebookName", ""), "Ann Example");
    struct stat info {};
    ASSERT_EQ(::stat(sessionFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const auto& [key, value] : AppTestEnv::entries()) EXPECT_EQ(value.find(OnlineTestEnv::kToken), std::string::npos) << key;
    EXPECT_EQ(readFile(env.app.dataDir() / DesktopInterfaceManager::ANALYTICS_FILE).find(OnlineTestEnv::kToken),
              std::string::npos);
    // The next launch finds the session; a file others may read is not trusted.
    EXPECT_TRUE(DesktopInterfaceManager(env.host->getSettings()).isFacebookLoggedIn());
    ::chmod(sessionFile().c_str(), 0644);
    EXPECT_FALSE(DesktopInterfaceManager(env.host->getSettings()).isFacebookLoggedIn());
}

TEST_F(DesktopCloudTest, RefusedOrBrokenSignInsChangeNothing) {
    const struct {
        const char* route;
        int status;
        std::string body;
        bool create;
        Outcome outcome;
    } cases[] = {
        {"POST /v1/sessions", 401, R"({"error":"unauthorized"})", false, Outcome::WRONG_CREDENTIALS},
        {"POST /v1/sessions", 429, R"({"error":"slow_down"})", false, Outcome::SLOWED},
        {"POST /v1/accounts", 409, R"({"error":"name_taken"})", true, Outcome::NAME_TAKEN},
        {"POST /v1/accounts", 400, R"({"error":"bad_name"})", true, Outcome::BAD_INPUT},
        {"POST /v1/sessions", 500, "oops", false, Outcome::NO_ANSWER},
        {"POST /v1/sessions", 200, "not json", false, Outcome::NO_ANSWER},
        {"POST /v1/sessions", 200, R"({"userId":"../../etc","token":"tok-0123456789abcdef"})", false, Outcome::NO_ANSWER},
        {"POST /v1/sessions", 200, R"({"userId":"u0123456789abcdef","token":"has space in it ......"})", false,
         Outcome::NO_ANSWER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        env.server.answer(c.route, c.status, c.body);
        EXPECT_EQ(submit("ann", "whatever-pw", c.create), c.outcome);
        EXPECT_FALSE(env.host->isFacebookLoggedIn());
        EXPECT_FALSE(std::filesystem::exists(sessionFile()));
        EXPECT_EQ(prefs()->getStringForKey("connectAs", ""), "");
    }
    // The password went only in the body of the sign-in call, never in a URL.
    for (const auto& request : env.server.requests()) EXPECT_EQ(request.path.find("whatever"), std::string::npos);
}

TEST_F(DesktopCloudTest, PushesCarryTheTokenAndOnlyEverTargetTheOwnRecords) {
    ASSERT_TRUE(env.signIn());
    env.server.answer("PUT /v1/users/u0123456789abcdef", 200, R"({"ok":true})");
    env.server.answer("PUT /v1/users/u0123456789abcdef/languages/HINDI", 200, R"({"ok":true})");
    env.host->pushDataToUserdata(OnlineTestEnv::kUserId, "Ann", "http://p/a.png", "HINDI", 7, 420);
    env.host->pushFirebaseUserLanguageData(OnlineTestEnv::kUserId, "HINDI", 7, 420);
    env.host->pushFirebaseUserLanguageData("u00000000000000bb", "HINDI", 99, 99999); // someone else's records
    env.host->pushFirebaseUserLanguageData(OnlineTestEnv::kUserId, "KLINGON", 1, 1); // no such language
    env.settle();
    const auto record = env.server.requestsTo("PUT /v1/users/u0123456789abcdef");
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].authorization, std::string("Bearer ") + OnlineTestEnv::kToken);
    EXPECT_EQ(record[0].body,
              R"({"name":"Ann","profileUrl":"http://p/a.png","language":"HINDI","currentLevel":7,"coinCount":420})");
    const auto progress = env.server.requestsTo("PUT /v1/users/u0123456789abcdef/languages/HINDI");
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].body, R"({"currentLevel":7,"coinCount":420})");
    size_t puts = 0;
    for (const auto& request : env.server.requests()) puts += request.method == "PUT";
    EXPECT_EQ(puts, 2u);
}

TEST_F(DesktopCloudTest, AnswersReachTheGameThroughTheHostCallbacks) {
    ASSERT_TRUE(env.signIn());
    env.server.answer("GET /v1/languages/ENGLISH/leaderboard", 200,
                      R"({"leaderboard":{"ENGLISH":[{"fbId":"u1","name":"A","profileUrl":"","currentLevel":9,)"
                      R"("coinCount":5}]},"userIndex":3})");
    env.server.answer("GET /v1/languages/ENGLISH/user-ids", 200, R"({"languageData":["u0123456789abcdef","u2"]})");
    env.server.answer("GET /v1/users/u0123456789abcdef/languages", 200,
                      R"({"u0123456789abcdef":{"ENGLISH":{"currentLevel":4,"coinCount":3000}}})");
    me_iCoinCount = 100;
    GameController::getInstance()->getLeaderboardData();
    env.host->getLanguageDataUserIds();
    GameController::getInstance()->getUserLanguageData();
    env.settle();
    EXPECT_EQ(prefs()->getStringForKey("leaderboardJson", ""),
              R"({"ENGLISH":[{"fbId":"u1","name":"A","profileUrl":"","currentLevel":9,"coinCount":5}]})");
    EXPECT_EQ(prefs()->getIntegerForKey("UserIndex"), 3);
    EXPECT_EQ(env.server.requestsTo("GET /v1/languages/ENGLISH/leaderboard")[0].query, "limit=500");
    EXPECT_EQ(env.server.requestsTo("GET /v1/languages/ENGLISH/user-ids")[0].query, "limit=1&from=u0123456789abcdef")
        << "only the page that would hold the own id";
    EXPECT_TRUE(GameController::getInstance()->checkIsFbIDAlreadyClaimedReward("u2"));
    EXPECT_EQ(prefs()->getStringForKey("UserlangData", ""),
              R"({"u0123456789abcdef":{"ENGLISH":{"currentLevel":4,"coinCount":3000}}})");
    EXPECT_EQ(me_iCoinCount, 3000); // the merge ran with the answer
}

TEST_F(DesktopCloudTest, HostileOrFailedAnswersLeaveTheStoredCopiesAlone) {
    ASSERT_TRUE(env.signIn());
    prefs()->setStringForKey("leaderboardJson", "kept");
    prefs()->setIntegerForKey("UserIndex", 7);
    const struct {
        int status;
        std::string body;
    } cases[] = {
        {200, "<html>captive portal</html>"},
        {200, "[1,2,3]"},
        {200, R"({"leaderboard":[1],"userIndex":0})"},
        {200, std::string(R"({"leaderboard":{"ENGLISH":[]},"pad":")") + std::string(CloudClient::kMaxReplyBytes, 'x') + "\"}"},
        {200, std::string(100000, '[')},
        {503, R"({"leaderboard":{"ENGLISH":[]},"userIndex":0})"},
        {401, R"({"error":"unauthorized"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 40));
        env.server.answer("GET /v1/languages/ENGLISH/leaderboard", c.status, c.body);
        GameController::getInstance()->getLeaderboardData();
        env.settle();
        EXPECT_EQ(prefs()->getStringForKey("leaderboardJson", ""), "kept");
        EXPECT_EQ(prefs()->getIntegerForKey("UserIndex"), 7);
    }
    // A server that keeps saying "later" is asked a bounded number of times.
    EXPECT_EQ(env.server.requestsTo("GET /v1/languages/ENGLISH/leaderboard").size(), 6u + 1 + CloudClient::kRetries);
}

TEST_F(DesktopCloudTest, NoServerOrNoSignInMeansNoRequestsAndNoAnswers) {
    // Signed out: the user's own calls are not even sent.
    GameController::getInstance()->getUserLanguageData();
    env.host->getUserLanguageDataJson(OnlineTestEnv::kUserId);
    env.host->getLanguageDataUserIds();
    env.settle();
    EXPECT_TRUE(env.server.requests().empty());
    // A server that is not there: the request fails after its retries and nothing calls back.
    DesktopSettings settings;
    settings.set("cloud_url", "http://127.0.0.1:9"); // the discard port: nobody listens
    DesktopInterfaceManager offline(settings);
    offline.getCloudClient().setRetryDelayMs(1);
    prefs()->setStringForKey("leaderboardJson", "kept");
    offline.getLeaderBoardJson("ENGLISH");
    env.settle();
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0);
    EXPECT_EQ(prefs()->getStringForKey("leaderboardJson", ""), "kept");
    // Addresses that are not http(s) are no server at all.
    for (const char* url : {"", "ftp://x", "file:///etc/passwd", "http://", "http://a b"})
        EXPECT_TRUE(CloudClient::normaliseBaseUrl(url).empty()) << url;
    EXPECT_EQ(CloudClient::normaliseBaseUrl("https://cloud.example//"), "https://cloud.example");
}

TEST_F(DesktopCloudTest, WordReportsGoToTheServerAndTheAnalyticsFile) {
    env.server.answer("POST /v1/reports", 201, R"({"ok":true})");
    env.host->PostFirebaseAnalyticsEvent("reportword", "level", "C,A,T", "userReport", "tac");
    env.host->PostFirebaseAnalyticsEvent("levelPlayed", "Language", "ENGLISH", "levelnum", "3");
    env.settle();
    const auto reports = env.server.requestsTo("POST /v1/reports");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].body.find(R"("word":"tac","letters":"C,A,T")"), std::string::npos);
    EXPECT_NE(reports[0].body.find(R"("language":"ENGLISH")"), std::string::npos);
    EXPECT_NE(readFile(env.app.dataDir() / DesktopInterfaceManager::ANALYTICS_FILE).find("\"userReport\":\"tac\""),
              std::string::npos);
}

TEST_F(DesktopCloudTest, TheDeviceTokenIsKeptPrivatelyOutlivesASignOutAndGoesWithTheNextSignIn) {
    const std::string device = "d0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcde";
    env.server.on("POST /v1/sessions", [&](const CloudTestServer::Request&) {
        return CloudTestServer::Answer{200,
                                       std::string(R"({"userId":")") + OnlineTestEnv::kUserId + R"(","token":")" +
                                           OnlineTestEnv::kToken + R"(","expiresAt":1,"deviceToken":")" + device +
                                           "\"}",
                                       {}};
    });
    EXPECT_EQ(submit("ann", "secret-pw", false), Outcome::SIGNED_IN);
    const auto deviceFile = env.app.dataDir() / CloudSession::DEVICE_FILE_NAME;
    struct stat info {};
    ASSERT_EQ(::stat(deviceFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(readFile(deviceFile).find(device), std::string::npos);
    for (const auto& [key, value] : AppTestEnv::entries()) EXPECT_EQ(value.find(device), std::string::npos) << key;

    env.server.answer("DELETE /v1/sessions/current", 204, "");
    FacebookManager::getInstance()->signOut();
    env.settle();
    EXPECT_FALSE(std::filesystem::exists(sessionFile()));
    EXPECT_TRUE(std::filesystem::exists(deviceFile)) << "the device stays known to the server";

    // A later run reads it back and sends it with the sign-in, in the body only.
    DesktopInterfaceManager relaunched(env.host->getSettings());
    relaunched.initialize();
    relaunched.getSignIn().submitCredentials("ann", "secret-pw", false, nullptr);
    env.settle();
    const auto signIns = env.server.requestsTo("POST /v1/sessions");
    ASSERT_EQ(signIns.size(), 2u);
    EXPECT_EQ(signIns[0].body.find("deviceToken"), std::string::npos);
    EXPECT_NE(signIns[1].body.find(R"("deviceToken":")" + device + "\""), std::string::npos);
    for (const auto& request : env.server.requests()) {
        EXPECT_EQ(request.path.find(device), std::string::npos);
        EXPECT_EQ(request.query.find(device), std::string::npos);
    }
}

TEST_F(DesktopCloudTest, WritesGoAsJsonAndAReportKeepsOneKeyAcrossItsRetries) {
    ASSERT_TRUE(env.signIn());
    int tries = 0;
    env.server.on("POST /v1/reports", [&](const CloudTestServer::Request&) {
        // The first answer is lost on the way, as after a dropped commit; the client tries again.
        return CloudTestServer::Answer{++tries == 1 ? 503 : 201, R"({"ok":true})", {}};
    });
    env.server.answer("POST /v1/me/first-reward", 200, R"({"granted":true})");
    env.host->PostFirebaseAnalyticsEvent("reportword", "level", "C,A,T", "userReport", "tac");
    env.host->getSignIn().claimFirstReward(nullptr);
    env.settle();
    for (const auto& request : env.server.requests()) {
        if (request.method != "POST" && request.method != "PUT") continue;
        EXPECT_EQ(request.contentType, "application/json") << request.path;
    }
    const auto reports = env.server.requestsTo("POST /v1/reports");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].body, reports[1].body) << "the retry carries the same key";
    const size_t at = reports[0].body.find(R"("idempotencyKey":")");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(reports[0].body.find('"', at + 18), at + 18 + 32);

    env.host->PostFirebaseAnalyticsEvent("reportword", "level", "C,A,T", "userReport", "tac");
    env.settle();
    EXPECT_NE(env.server.requestsTo("POST /v1/reports").back().body, reports[0].body)
        << "a new report has a key of its own";
}

TEST_F(DesktopCloudTest, ATokenTheServerNoLongerKnowsIsForgotten) {
    ASSERT_TRUE(env.signIn());
    env.server.answer("PUT /v1/users/u0123456789abcdef/languages/ENGLISH", 401, R"({"error":"unauthorized"})");
    env.host->pushFirebaseUserLanguageData(OnlineTestEnv::kUserId, "ENGLISH", 3, 30);
    env.settle();
    EXPECT_FALSE(env.host->isFacebookLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(sessionFile()));
}

TEST_F(DesktopCloudTest, SignOutRevokesTheTokenAndForgetsTheAccount) {
    ASSERT_TRUE(env.signIn());
    env.server.answer("DELETE /v1/sessions/current", 204, "");
    FacebookManager::getInstance()->signOut();
    env.settle();
    EXPECT_FALSE(env.host->isFacebookLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(sessionFile()));
    EXPECT_EQ(prefs()->getStringForKey("connectAs", "x"), "");
    EXPECT_EQ(GameController::getInstance()->getCloudUserId(), "");
    const auto revoked = env.server.requestsTo("DELETE /v1/sessions/current");
    ASSERT_EQ(revoked.size(), 1u);
    EXPECT_EQ(revoked[0].authorization, std::string("Bearer ") + OnlineTestEnv::kToken);
}

} // namespace

TEST(DesktopDailyResultTest, ASolveGoesToTheDaysBoardAndThePlaceComesBack) {
    OnlineTestEnv env;
    std::vector<int> places;
    auto record = [&](int place) { places.push_back(place); };
    // Signed out nothing is sent.
    env.host->postDailyResult("2027-01-05", "HINDI", 61, 2, record);
    env.settle();
    EXPECT_TRUE(env.server.requests().empty());

    ASSERT_TRUE(env.signIn());
    env.server.answer("POST /v1/daily/2027-01-05/HINDI", 201, R"({"ok":true})");
    env.server.answer("GET /v1/daily/2027-01-05/HINDI/leaderboard", 200,
                      R"({"date":"2027-01-05","language":"HINDI","leaderboard":[],"userIndex":2})");
    env.host->postDailyResult("2027-01-05", "HINDI", 61, 2, record);
    env.host->postDailyResult("2027-01-05", "KLINGON", 61, 2, record);
    env.host->postDailyResult("../x", "HINDI", 61, 2, record);
    env.settle();
    const auto sent = env.server.requestsTo("POST /v1/daily/2027-01-05/HINDI");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"seconds":61,"bonusWords":2})");
    EXPECT_EQ(sent[0].authorization, std::string("Bearer ") + OnlineTestEnv::kToken);
    EXPECT_EQ(places, std::vector<int>{3});

    // A result the server already holds still learns its place; a refusal or a broken board tells nothing.
    env.server.answer("POST /v1/daily/2027-01-05/HINDI", 409, R"({"error":"already_sent","message":"x"})");
    env.host->postDailyResult("2027-01-05", "HINDI", 61, 2, record);
    env.settle();
    EXPECT_EQ(places, (std::vector<int>{3, 3}));
    env.server.answer("GET /v1/daily/2027-01-05/HINDI/leaderboard", 200, R"({"userIndex":"first"})");
    env.host->postDailyResult("2027-01-05", "HINDI", 61, 2, record);
    env.server.answer("POST /v1/daily/2027-01-06/HINDI", 422, R"({"error":"bad_day","message":"x"})");
    env.host->postDailyResult("2027-01-06", "HINDI", 61, 2, record);
    env.settle();
    EXPECT_EQ(places, (std::vector<int>{3, 3}));
    EXPECT_TRUE(env.server.requestsTo("GET /v1/daily/2027-01-06/HINDI/leaderboard").empty());
}
