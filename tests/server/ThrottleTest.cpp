// Failed sign-ins slow further attempts per account and per address, in the database so every process agrees.
#include "TestServer.h"

using namespace lexsrv::test;

namespace {

const std::string kWrong = R"({"name":"alice","password":"wrong-password"})";
const std::string kRight = R"({"name":"alice","password":"password1"})";

class Throttle : public ServerTest {};

TEST_P(Throttle, RepeatedFailuresOnAnAccountMakeItWaitLongerEachTime) {
    server->signUp("alice");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(server->post("/v1/sessions", kWrong).status, 401) << i;
    EXPECT_EQ(server->post("/v1/sessions", kWrong).status, 401);

    Answer slowed = server->post("/v1/sessions", kRight);
    EXPECT_EQ(slowed.status, 429) << "even the right password waits";
    EXPECT_EQ(slowed.str("error"), "slow_down");
    EXPECT_EQ(slowed.headers.find("Retry-After")->second, "1");

    server->clock += 1;
    EXPECT_EQ(server->post("/v1/sessions", kWrong).status, 401);
    EXPECT_EQ(server->post("/v1/sessions", kRight).headers.find("Retry-After")->second, "2");
    server->clock += 2;
    EXPECT_EQ(server->post("/v1/sessions", kRight).status, 200);

    // Success clears the count: the next typo is not slowed.
    EXPECT_EQ(server->post("/v1/sessions", kWrong).status, 401);
    EXPECT_EQ(server->post("/v1/sessions", kRight).status, 200);
}

TEST_P(Throttle, TheWaitIsSharedByEveryProcessAndCappedAndOldFailuresAreForgotten) {
    server->signUp("alice");
    auto other = secondServer();
    other->clock = server->clock.load();
    for (int i = 0; i < 5; ++i) server->post("/v1/sessions", kWrong);
    EXPECT_EQ(other->post("/v1/sessions", kRight).status, 429);

    for (int i = 0; i < 30; ++i) {
        server->clock += 15 * 60;
        server->post("/v1/sessions", kWrong);
    }
    EXPECT_EQ(server->post("/v1/sessions", kRight).headers.find("Retry-After")->second, std::to_string(15 * 60));

    server->clock += 2 * 15 * 60 + 1;
    EXPECT_EQ(server->post("/v1/sessions", kWrong).status, 401);
    EXPECT_EQ(server->post("/v1/sessions", kRight).status, 200) << "a failure after a quiet window counts from one";
}

TEST_P(Throttle, OneAddressGuessingManyAccountsIsSlowedToo) {
    server->signUp("alice");
    for (int i = 0; i < 20; ++i) {
        const std::string body = R"({"name":"guess)" + std::to_string(i) + R"(","password":"password1"})";
        EXPECT_EQ(server->post("/v1/sessions", body).status, 401) << i;
    }
    Answer slowed = server->post("/v1/sessions", kRight);
    EXPECT_EQ(slowed.status, 429);
    server->clock += 1;
    EXPECT_EQ(server->post("/v1/sessions", kRight).status, 200);
}

TEST_P(Throttle, BehindAProxyOnlyTheProxysEntryOfForwardedForCounts) {
    server->signUp("alice");
    auto from = [](const std::string& chain) { return httplib::Headers{{"X-Forwarded-For", chain}}; };
    auto guessAll = [&](TestServer& s) {
        for (int i = 0; i < 20; ++i)
            s.post("/v1/sessions", R"({"name":"guess)" + std::to_string(i) + R"(","password":"x"})", {},
                   from(std::to_string(i) + ".0.0.1, 203.0.113.5"));
    };
    // Directly reachable, the header is the client's to forge, so it is ignored.
    guessAll(*server);
    EXPECT_EQ(server->post("/v1/sessions", kRight, {}, from("198.51.100.7")).status, 429);

    TestDatabase other(GetParam());
    TestSettings behindProxy;
    behindProxy.behindProxy = true;
    TestServer proxied(other.url(), behindProxy);
    proxied.signUp("alice");
    guessAll(proxied);
    EXPECT_EQ(proxied.post("/v1/sessions", kRight, {}, from("203.0.113.5")).status, 429);
    EXPECT_EQ(proxied.post("/v1/sessions", kRight, {}, from("203.0.113.5, 198.51.100.7")).status, 200);
}

LEXAVO_ON_BOTH_BACKENDS(Throttle);

} // namespace
