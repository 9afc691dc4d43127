// Failed sign-ins slow further attempts per name and address, per address, and per name over many addresses, in
// the database so every process agrees; new accounts are limited per address.
#include "RawClient.h"
#include "TestServer.h"

using namespace lexsrv::test;

namespace {

const std::string kWrong = R"({"name":"alice","password":"wrong-password"})";
const std::string kRight = R"({"name":"alice","password":"password1"})";

class Throttle : public ServerTest {
protected:
    /// Posts from one loopback address; the status and Retry-After.
    RawAnswer postFrom(const std::string& source, const std::string& path, const std::string& body) {
        return RawClient(server->port(), source).request("POST", path, body);
    }
};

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
    // Half the guesses come as nginx forwards them (the proxy appends to the client's line), half as HAProxy does
    // (a line of its own after the client's).
    auto guessAll = [&](TestServer& s) {
        for (int i = 0; i < 20; ++i) {
            const std::string forged = std::to_string(i) + ".0.0.1";
            const httplib::Headers lines = i % 2 ? httplib::Headers{{"X-Forwarded-For", forged},
                                                                    {"X-Forwarded-For", "203.0.113.5"}}
                                                 : from(forged + ", 203.0.113.5");
            s.post("/v1/sessions", R"({"name":"guess)" + std::to_string(i) + R"(","password":"x"})", {}, lines);
        }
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

TEST_P(Throttle, GuessesFromOneAddressNeverKeepTheOwnerOutFromAnother) {
    server->signUp("alice");
    int slowed = 0;
    for (int round = 0; round < 40; ++round) {
        const int guess = postFrom("127.0.0.2", "/v1/sessions", kWrong).status;
        EXPECT_TRUE(guess == 401 || guess == 429) << guess;
        slowed += guess == 429;
        EXPECT_EQ(postFrom("127.0.0.3", "/v1/sessions", kRight).status, 200) << "round " << round;
        if (round % 8 == 0) server->clock += 1;
    }
    EXPECT_GT(slowed, 20) << "the guessing address is slowed";
    EXPECT_EQ(postFrom("127.0.0.1", "/v1/sessions", kRight).status, 200);
}

TEST_P(Throttle, ManyAddressesGuessingOneNameSlowItForEveryone) {
    server->signUp("alice");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(postFrom("127.0.1." + std::to_string(i + 1), "/v1/sessions", kWrong).status, 401) << i;
    RawAnswer slowed = postFrom("127.0.2.1", "/v1/sessions", kRight);
    EXPECT_EQ(slowed.status, 429);
    EXPECT_EQ(slowed.header("retry-after"), "1");
    EXPECT_EQ(postFrom("127.0.2.1", "/v1/sessions", R"({"name":"bob","password":"password1"})").status, 401)
        << "other names are not slowed";
    server->clock += 1;
    EXPECT_EQ(postFrom("127.0.2.1", "/v1/sessions", kRight).status, 200);
}

std::string deviceTokenOf(const RawAnswer& answer) {
    rapidjson::Document doc;
    doc.Parse(answer.body.c_str());
    return doc.IsObject() && doc.HasMember("deviceToken") ? doc["deviceToken"].GetString() : "";
}

TEST_P(Throttle, ALockOutFromManyAddressesLeavesTheOwnersKnownDeviceSigningIn) {
    server->signUp("alice");
    server->signUp("bob");
    const std::string device = deviceTokenOf(postFrom("127.0.5.1", "/v1/sessions", kRight));
    ASSERT_EQ(device.size(), 64u);
    const std::string bobsDevice =
        deviceTokenOf(postFrom("127.0.5.2", "/v1/sessions", R"({"name":"bob","password":"password1"})"));
    for (int a = 1; a <= 20; ++a)
        for (int guess = 0; guess < 3; ++guess) postFrom("127.0.6." + std::to_string(a), "/v1/sessions", kWrong);

    auto withDevice = [](const std::string& token, const char* password = "password1") {
        return R"({"name":"alice","password":")" + std::string(password) + R"(","deviceToken":")" + token + "\"}";
    };
    RawAnswer owner = postFrom("127.0.7.1", "/v1/sessions", withDevice(device));
    EXPECT_EQ(owner.status, 200) << "the device alice signed in on before is let through, from a new address too";
    EXPECT_EQ(deviceTokenOf(owner), device) << "and keeps its token";

    const std::vector<std::pair<const char*, std::string>> strangers = {
        {"no device token", kRight},
        {"a made-up device token", withDevice(std::string(64, 'a'))},
        {"another account's device token", withDevice(bobsDevice)},
        {"a malformed device token", withDevice("x")},
    };
    for (const auto& [what, body] : strangers) {
        const int status = postFrom("127.0.7.2", "/v1/sessions", body).status;
        EXPECT_TRUE(status == 429 || status == 400) << what << ": " << status;
        EXPECT_NE(status, 200) << what;
    }

    // The device guesses no faster than one address: its own failures slow it, and it alone.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(postFrom("127.0.7.1", "/v1/sessions", withDevice(device, "wrong-password")).status, 401) << i;
    EXPECT_EQ(postFrom("127.0.7.1", "/v1/sessions", withDevice(device)).status, 429);
}

TEST_P(Throttle, ParallelGuessesAreCountedBeforeAnyIsChecked) {
    server->signUp("alice");
    std::vector<std::thread> guesses;
    std::atomic<int> checked{0}, slowed{0};
    for (int i = 0; i < 48; ++i) {
        guesses.emplace_back([&] {
            const int status = postFrom("127.0.0.2", "/v1/sessions", kWrong).status;
            (status == 401 ? checked : slowed) += 1;
        });
    }
    for (auto& t : guesses) t.join();
    EXPECT_EQ(checked.load(), 5) << "only the guesses under the threshold were hashed";
    EXPECT_EQ(slowed.load(), 43);
}

TEST_P(Throttle, OneAddressCreatesOnlySoManyAccounts) {
    auto create = [&](const std::string& source, int i) {
        return postFrom(source, "/v1/accounts", R"({"name":"new)" + std::to_string(i) + R"(","password":"password1"})");
    };
    for (int i = 0; i < 10; ++i) EXPECT_EQ(create("127.0.0.2", i).status, 201) << i;
    RawAnswer slowed = create("127.0.0.2", 10);
    EXPECT_EQ(slowed.status, 429);
    EXPECT_FALSE(slowed.header("retry-after").empty());
    EXPECT_EQ(create("127.0.0.3", 11).status, 201) << "other addresses are not slowed";
    server->clock += 1;
    EXPECT_EQ(create("127.0.0.2", 12).status, 201);
}

LEXAVO_ON_BOTH_BACKENDS(Throttle);

} // namespace
