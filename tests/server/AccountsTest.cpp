// Accounts and sessions: creation, sign-in, tokens, sign-out, expiry and the one-time reward.
#include "TestServer.h"

using namespace lexsrv::test;

namespace {

// Gives these tests a suite name of their own. They are parameterised by backend and run once for
// each one that the macro at the end adds.
class Accounts : public ServerTest {};

TEST_P(Accounts, CreationSignsInAndTheProfileShowsTheAccount) {
    Answer created = server->post("/v1/accounts", R"({"name":"Alice","password":"password1","displayName":"Ali"})");
    ASSERT_EQ(created.status, 201) << created.body;
    const std::string id = created.str("userId");
    // An id is the letter u and 16 hexadecimal digits, 17 characters. The next check starts at
    // position 1, because u is not a hexadecimal digit.
    EXPECT_EQ(id.size(), 17u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 1), std::string::npos);
    EXPECT_EQ(id[0], 'u');
    // The test holds the server's clock, so the expiry can be compared exactly: 30 days are
    // 2,592,000 seconds.
    EXPECT_EQ(created.json["expiresAt"].GetInt64(), server->clock + 30 * 24 * 3600);

    Answer me = server->get("/v1/me", created.str("token"));
    ASSERT_EQ(me.status, 200) << me.body;
    EXPECT_EQ(me.str("userId"), id);
    EXPECT_EQ(me.str("name"), "Alice");
    EXPECT_EQ(me.str("displayName"), "Ali");
    EXPECT_EQ(me.str("profileUrl"), "");
    EXPECT_FALSE(me.json["firstRewardPaid"].GetBool());
}

TEST_P(Accounts, RefusesTakenNamesWhateverTheirCase) {
    server->signUp("bob");
    Answer again = server->post("/v1/accounts", R"({"name":"BOB","password":"password2"})");
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.str("error"), "name_taken");
}

TEST_P(Accounts, RefusesBadNamesAndPasswords) {
    const std::string longName(33, 'a'), longPassword(257, 'p');
    const std::vector<std::string> bodies = {
        R"({"name":"","password":"password1"})",
        R"({"name":")" + longName + R"(","password":"password1"})",
        R"({"name":"al ice","password":"password1"})",
        R"({"name":"al/ice","password":"password1"})",
        R"({"name":"al'ice","password":"password1"})",
        R"({"name":"alice","password":"short"})",
        R"({"name":"alice","password":")" + longPassword + R"("})",
        R"({"name":"alice"})",
        R"({"name":7,"password":"password1"})",
        R"({"name":"alice","password":"password1","displayName":""})",
    };
    // Each body has just one thing wrong, so an unexpected status points to a single rule.
    for (const std::string& body : bodies) {
        Answer a = server->post("/v1/accounts", body);
        EXPECT_EQ(a.status, 400) << body;
        EXPECT_FALSE(a.str("message").empty()) << body;
    }
    // The accepted counterpart: dash, underscore, dot and digits are allowed in a name, and eight
    // characters are enough for a password.
    EXPECT_EQ(server->post("/v1/accounts", R"({"name":"a-b_c.d9","password":"12345678"})").status, 201);
}

TEST_P(Accounts, SignInNeedsTheRightPasswordAndGivesAFreshToken) {
    Player p = server->signUp("carol");
    Answer wrong = server->post("/v1/sessions", R"({"name":"carol","password":"password2"})");
    EXPECT_EQ(wrong.status, 401);
    Answer unknown = server->post("/v1/sessions", R"({"name":"nobody","password":"password1"})");
    EXPECT_EQ(unknown.status, 401);
    // An unknown name and a wrong password give the same error, so the answer does not tell which
    // names have an account.
    EXPECT_EQ(wrong.str("error"), unknown.str("error"));

    Answer ok = server->post("/v1/sessions", R"({"name":"CAROL","password":"password1"})");
    ASSERT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(ok.str("userId"), p.userId);
    EXPECT_NE(ok.str("token"), p.token);
    EXPECT_EQ(server->get("/v1/me", ok.str("token")).status, 200);
    // Signing in adds a session and does not replace the earlier one, so both tokens work.
    EXPECT_EQ(server->get("/v1/me", p.token).status, 200);
}

TEST_P(Accounts, TokensThatAreMissingForgedSignedOutOrExpiredAreRefused) {
    Player p = server->signUp("dave");
    EXPECT_EQ(server->get("/v1/me").status, 401);
    // Neither of these two tokens was ever issued, and both get the same status as a request
    // without a token.
    EXPECT_EQ(server->get("/v1/me", std::string(64, 'a')).status, 401);
    EXPECT_EQ(server->get("/v1/me", "not-a-token").status, 401);

    // The later sessions start an hour after the first, so their 30 days have to be counted from
    // their own sign-in and not from the creation of the account.
    server->clock += 3600;
    Player second{p.userId, server->post("/v1/sessions", R"({"name":"dave","password":"password1"})").str("token")};
    Player third{p.userId, server->post("/v1/sessions", R"({"name":"dave","password":"password1"})").str("token")};
    EXPECT_EQ(server->get("/v1/me", p.token).status, 200) << "a new session leaves the older live ones alone";
    EXPECT_EQ(server->del("/v1/sessions/current", p.token).status, 204);
    EXPECT_EQ(server->get("/v1/me", p.token).status, 401);
    EXPECT_EQ(server->get("/v1/me", second.token).status, 200) << "signing out ends only that session";
    EXPECT_EQ(server->del("/v1/sessions/current", third.token).status, 204);

    // One second short of 30 days after the second sign-in the token still works. One second
    // later, at exactly 2,592,000 seconds, it is refused: a session is valid only while the time
    // is before its expiry.
    server->clock += 30 * 24 * 3600 - 1;
    EXPECT_EQ(server->get("/v1/me", second.token).status, 200);
    server->clock += 1;
    Answer expired = server->get("/v1/me", second.token);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.str("error"), "unauthorized");
}

TEST_P(Accounts, TheFirstRewardIsGrantedOncePerAccountAcrossSessionsAndProcesses) {
    Player p = server->signUp("erin");
    Player other = server->signUp("frank");
    // A second server takes part so that the grant has to be remembered in the database they
    // share; a flag in one server's memory would let the other pay again.
    auto other2 = secondServer();
    std::string token2 = other2->post("/v1/sessions", R"({"name":"erin","password":"password1"})").str("token");

    EXPECT_TRUE(server->post("/v1/me/first-reward", "", p.token).json["granted"].GetBool());
    // Asking again is not an error: the answer only says that nothing was granted.
    EXPECT_FALSE(other2->post("/v1/me/first-reward", "", token2).json["granted"].GetBool());
    EXPECT_FALSE(server->post("/v1/me/first-reward", "", p.token).json["granted"].GetBool());
    EXPECT_TRUE(server->get("/v1/me", p.token).json["firstRewardPaid"].GetBool());
    EXPECT_TRUE(server->post("/v1/me/first-reward", "", other.token).json["granted"].GetBool());
    EXPECT_EQ(server->post("/v1/me/first-reward", "").status, 401);
}

TEST_P(Accounts, ThePasswordIsKeptOnlyAsAnArgon2idHashAndTokensOnlyAsHashes) {
    Player p = server->signUp("grace");
    std::string error;
    // The API never returns hashes, so the test opens a connection of its own and reads the rows
    // directly.
    auto database = lexsrv::Database::open(db->url(), 1, error);
    ASSERT_TRUE(database) << error;
    std::string hash, session;
    database->read([&](lexsrv::SqlConnection& c) {
        auto rows = c.query("SELECT password_hash FROM accounts WHERE id = $1", {p.userId});
        // The value is copied into a string outside the callback, because the rows live only
        // inside it.
        hash = *rows->at(0)[0];
        rows = c.query("SELECT token_hash FROM sessions WHERE user_id = $1", {p.userId});
        session = *rows->at(0)[0];
        return true;
    });
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix that names the hash algorithm.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("password1"), std::string::npos);
    EXPECT_NE(session, p.token);
    // The same token has to give the same hash each time, or a session could not be found by the
    // token a client sends.
    EXPECT_EQ(session, lexsrv::Crypto::tokenHash(p.token));
}

// TEST_P only defines the tests; this line instantiates them for the two database backends.
LEXAVO_ON_BOTH_BACKENDS(Accounts);

} // namespace
