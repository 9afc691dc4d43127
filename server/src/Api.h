#pragma once
// The HTTP routes of the cloud API (docs/cloud-api.md) over a Store.
#include "BoardCache.h"
#include "Crypto.h"
#include "DailyBoard.h"
#include "HashPool.h"
#include "RateLimiter.h"
#include "Router.h"
#include "Store.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace lexsrv {

struct ApiSettings {
    HashCost hashCost = HashCost::interactive();
    /// Seconds since the epoch; tests pass a clock of their own.
    std::function<std::int64_t()> clock;
    /// Milliseconds on a steady clock, for what must be spaced within a second; tests pass their own.
    std::function<std::int64_t()> millis;
    std::int64_t sessionSeconds = 30 * 24 * 3600;
    /// Failed sign-ins before each further one doubles the wait: for one name from one address, for one address
    /// over every name, and for one name over the number of addresses that guessed it.
    int accountThreshold = 5;
    int addressThreshold = 20;
    int nameAddressesThreshold = 10;
    /// Accounts one address may create before each further one doubles the wait.
    int creationThreshold = 10;
    /// Password hashes run at once, callers that may wait for one, and how long they wait.
    int hashThreads = 4;
    int hashQueue = 32;
    std::chrono::milliseconds hashWait{3000};
    /// Behind a reverse proxy: the client's address is the last one the proxy appended to X-Forwarded-For.
    bool behindProxy = false;
    /// Seconds a language's leaderboard (its order and ranks) is reused before it is read again; 0 reads it for
    /// every request.
    std::int64_t boardCacheSeconds = 1;
    /// Word reports one address, and one account, may send: a burst, then one every so many seconds; and how
    /// many the server keeps a day over everyone.
    int reportBurst = 5;
    std::int64_t reportRefillSeconds = 12;
    std::int64_t reportsPerDay = 10'000;
    /// Sign-in and account attempts one address may make before any database work (the counts above are
    /// kept there): a burst, then one a second.
    int attemptBurst = 60;
    /// Reads without a token that go to the database (the daily board): a burst per address, then one a second.
    int anonymousBurst = 60;
    /// Picture addresses may name hosts of the local network (a server only a private network uses, tests).
    bool privatePictures = false;
};

class Api {
public:
    Api(Store& store, ApiSettings settings);
    /// Adds every route of the API to the table.
    void install(Router& router);
    /// True when the name is one the accounts accept.
    static bool validName(const std::string& name);
    /// True when the language is one of the game's ten.
    static bool validLanguage(const std::string& language);

private:
    using Req = HttpRequest;
    using Res = HttpResponse;
    /// Checks a password against a hash in a hashing slot; nothing when no slot came in time.
    std::optional<bool> verify(const std::string& password, const std::string& hash);
    std::int64_t now() const { return m_settings.clock(); }
    /// The signed-in user of the request; an empty string when it has no live token. Nothing on a storage error.
    std::optional<std::string> caller(const Req& req);
    /// The caller, or nothing after answering 401 (or 503).
    std::optional<std::string> requireCaller(const Req& req, Res& res);
    /// The caller when the path's user id is theirs, or nothing after answering 401 or 403.
    std::optional<std::string> requireOwner(const Req& req, Res& res);
    /// The address that sign-in throttling counts under.
    std::string clientAddress(const Req& req) const;
    /// Answers a new session, with the device token the client keeps for its next sign-in.
    void issueSession(const std::string& userId, int status, Res& res, const std::string& deviceToken = {});
    /// Refuses (429) a client over a budget of `limiter`; true when the request may go on.
    bool within(RateLimiter& limiter, const std::string& key, Res& res, const char* message);
    /// Now and then, drops throttle counts and devices that have run out.
    void expireOld();
    /// True when the device token was given to this user at a sign-in.
    std::optional<bool> knownDevice(const std::string& deviceToken, const std::string& userId);

    void health(const Req& req, Res& res);
    void createAccount(const Req& req, Res& res);
    void signIn(const Req& req, Res& res);
    void signOut(const Req& req, Res& res);
    void me(const Req& req, Res& res);
    void firstReward(const Req& req, Res& res);
    void putUser(const Req& req, Res& res);
    void putLanguage(const Req& req, Res& res);
    void getLanguages(const Req& req, Res& res);
    void userIds(const Req& req, Res& res);
    void leaderboard(const Req& req, Res& res);
    void report(const Req& req, Res& res);

    Store& m_store;
    ApiSettings m_settings;
    std::string m_dummyHash;
    HashPool m_hashing;
    std::mutex m_healthMutex;
    std::chrono::steady_clock::time_point m_healthAt;
    int m_healthSchema = -1;
    bool m_healthWrote = false;
    std::unique_ptr<BoardCache> m_board;
    DailyBoard m_daily;
    RateLimiter m_reports;
    RateLimiter m_attempts;
    RateLimiter m_anonymous;
    std::atomic<std::int64_t> m_expiredAt{0};
};

} // namespace lexsrv
