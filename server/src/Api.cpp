#include "Api.h"

#include "ClientAddress.h"
#include "JsonBody.h"
#include "PublicText.h"
#include "Reply.h"

#include <array>
#include <charconv>

namespace lexsrv {

namespace {

const std::array<const char*, 10> kLanguages = {"ENGLISH", "HINDI",   "KANNADA", "TELUGU", "TAMIL",
                                                "MALAYALAM", "MARATHI", "BANGLA", "ODIA",  "GUJARATI"};
constexpr std::size_t kMaxDisplayName = 64;
constexpr std::size_t kMaxUrl = 2048;

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

constexpr int kMaxUserIdsPage = 1000;
// Throttle counts and devices are swept of what ran out at most this often per process.
constexpr std::int64_t kExpirySeconds = 60;

// A client's own random key for one report or device: letters, digits, '-' and '_'.
bool validKey(const std::string& key, std::size_t minBytes, std::size_t maxBytes) {
    if (key.size() < minBytes || key.size() > maxBytes) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

std::optional<int> boundedInt(const std::optional<std::string>& given, int fallback, int low, int high) {
    if (!given) return fallback;
    int value = 0;
    auto [end, ec] = std::from_chars(given->data(), given->data() + given->size(), value);
    if (ec != std::errc() || end != given->data() + given->size() || value < low || value > high) return std::nullopt;
    return value;
}

// The body as a JSON object, or nothing after answering 400.
std::optional<rapidjson::Document> body(const HttpRequest& req, HttpResponse& res) {
    bool tooDeep = false;
    auto doc = JsonBody::parseObject(req.body, &tooDeep);
    if (!doc) {
        if (req.body.size() > JsonBody::kMaxBytes) Reply::error(res, 413, "too_large", "the body is over 64 KiB");
        else if (tooDeep) Reply::error(res, 400, "too_deep", "the JSON is nested too deeply");
        else Reply::error(res, 400, "bad_json", "the body must be a JSON object");
    }
    return doc;
}

void badField(HttpResponse& res, const char* field) {
    Reply::error(res, 400, "bad_request", std::string("missing or invalid \"") + field + "\"");
}

void storageFailed(HttpResponse& res) {
    Reply::error(res, 503, "unavailable", "the database did not answer; try again");
}

void hashingBusy(HttpResponse& res) {
    Reply::error(res, 503, "busy", "too many sign-ins at once; try again");
    res.setHeader("Retry-After", "2");
}

void slowDown(HttpResponse& res, std::int64_t wait, const char* message) {
    Reply::error(res, 429, "slow_down", message);
    res.setHeader("Retry-After", std::to_string(wait));
}

void ok(HttpResponse& res, int status = 200) {
    Reply::json(res, status, [](Reply::Writer& w) {
        w.StartObject();
        w.Key("ok");
        w.Bool(true);
        w.EndObject();
    });
}

// The "currentLevel" and "coinCount" members, or nothing after answering 400.
std::optional<std::pair<std::int64_t, std::int64_t>> levelAndCoins(const rapidjson::Value& doc,
                                                                    HttpResponse& res) {
    auto level = JsonBody::count(doc, "currentLevel");
    if (!level) return badField(res, "currentLevel"), std::nullopt;
    auto coins = JsonBody::count(doc, "coinCount");
    if (!coins) return badField(res, "coinCount"), std::nullopt;
    return std::make_pair(*level, *coins);
}

std::string bearer(const HttpRequest& req) {
    const std::string header = req.header("Authorization");
    static const std::string prefix = "Bearer ";
    if (header.size() != prefix.size() + 64 || header.rfind(prefix, 0) != 0) return {};
    const std::string token = header.substr(prefix.size());
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
    return token;
}

} // namespace

Api::Api(Store& store, ApiSettings settings)
    : m_store(store), m_settings(std::move(settings)),
      m_hashing(m_settings.hashThreads, m_settings.hashQueue, m_settings.hashWait), m_daily(store.database()),
      m_reports(m_settings.reportBurst, m_settings.reportRefillSeconds), m_attempts(m_settings.attemptBurst, 1),
      m_anonymous(m_settings.anonymousBurst, 1) {
    if (!m_settings.clock) m_settings.clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    if (!m_settings.millis)
        m_settings.millis = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    // Unknown names are checked against this, so a wrong name costs as long as a wrong password.
    m_dummyHash = Crypto::hashPassword("no such account", m_settings.hashCost).value_or("");
    if (m_settings.boardCacheSeconds > 0)
        m_board = std::make_unique<BoardCache>(m_store, m_settings.clock, m_settings.boardCacheSeconds,
                                               m_settings.millis);
}

bool Api::validName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name) {
        const bool okChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '.' || c == '-';
        if (!okChar) return false;
    }
    return true;
}

bool Api::validLanguage(const std::string& language) {
    for (const char* l : kLanguages)
        if (language == l) return true;
    return false;
}

void Api::install(Router& router) {
    auto route = [this](void (Api::*handler)(const Req&, Res&)) {
        return [this, handler](const Req& req) {
            Res res;
            (this->*handler)(req, res);
            return res;
        };
    };
    // The check commits a write (and on PostgreSQL opens a connection of its own), which may wait for the database.
    router.add("GET", "/health", route(&Api::health), Router::Runs::Pooled);
    router.add("POST", "/v1/accounts", route(&Api::createAccount));
    router.add("POST", "/v1/sessions", route(&Api::signIn));
    router.add("DELETE", "/v1/sessions/current", route(&Api::signOut));
    router.add("GET", "/v1/me", route(&Api::me));
    router.add("POST", "/v1/me/first-reward", route(&Api::firstReward));
    router.add("PUT", "/v1/users/*", route(&Api::putUser));
    router.add("PUT", "/v1/users/*/languages/*", route(&Api::putLanguage));
    router.add("GET", "/v1/users/*/languages", route(&Api::getLanguages));
    router.add("GET", "/v1/languages/*/user-ids", route(&Api::userIds), Router::Runs::Pooled);
    router.add("GET", "/v1/languages/*/leaderboard", route(&Api::leaderboard));
    router.add("POST", "/v1/reports", route(&Api::report));
    // The daily puzzle's board: DailyBoard answers, this only carries the request and the reply. Its reads go to
    // the database each time, so they run on the worker pool.
    auto reply = [](DailyReply daily) {
        Res res;
        res.status = daily.status;
        res.setContent(std::move(daily.body), "application/json");
        return res;
    };
    router.add("POST", "/v1/daily/*/*", [this, reply](const Req& req) {
        return reply(m_daily.postResult(caller(req), req.matches[1], req.matches[2], req.body, now()));
    });
    router.add("GET", "/v1/daily/*/*/leaderboard", [this, reply](const Req& req) {
        auto user = caller(req);
        Res res;
        if (user && user->empty() && !within(m_anonymous, "anon:" + clientAddress(req), res, "too many reads"))
            return res;
        return reply(m_daily.leaderboard(user, req.matches[1], req.matches[2], req.param("limit")));
    }, Router::Runs::Pooled);
}

std::optional<std::string> Api::caller(const Req& req) {
    const std::string token = bearer(req);
    if (token.empty()) return std::string();
    return m_store.sessionUser(Crypto::tokenHash(token), now());
}

std::optional<std::string> Api::requireCaller(const Req& req, Res& res) {
    auto user = caller(req);
    if (!user) storageFailed(res);
    else if (user->empty()) Reply::error(res, 401, "unauthorized", "sign in first: missing, unknown or expired token");
    else return user;
    return std::nullopt;
}

std::optional<std::string> Api::requireOwner(const Req& req, Res& res) {
    auto user = requireCaller(req, res);
    if (user && req.matches[1] != *user) {
        Reply::error(res, 403, "forbidden", "these are another player's records");
        return std::nullopt;
    }
    return user;
}

std::string Api::clientAddress(const Req& req) const {
    // Only a proxy's own entry can be trusted: a client may send any X-Forwarded-For it likes. The proxy's is the
    // last entry of the last line (nginx appends to the client's line, HAProxy adds a line after it).
    if (!m_settings.behindProxy || !req.hasHeader("X-Forwarded-For")) return ClientAddress::key(req.remoteAddress);
    std::string chain = req.lastHeader("X-Forwarded-For");
    const auto comma = chain.rfind(',');
    std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
    const auto first = last.find_first_not_of(' ');
    if (first == std::string::npos) return req.remoteAddress;
    last = last.substr(first, last.find_last_not_of(' ') - first + 1);
    return ClientAddress::key(last.substr(0, 64));
}

bool Api::within(RateLimiter& limiter, const std::string& key, Res& res, const char* message) {
    const std::int64_t wait = limiter.take(key, now());
    if (wait > 0) slowDown(res, wait, message);
    return wait == 0;
}

void Api::expireOld() {
    std::int64_t last = m_expiredAt.load();
    const std::int64_t t = now();
    if (t - last < kExpirySeconds || !m_expiredAt.compare_exchange_strong(last, t)) return;
    // A failed sweep is tried again at the next one; nothing depends on it but the tables' size.
    m_store.expire(t);
}

std::optional<bool> Api::knownDevice(const std::string& deviceToken, const std::string& userId) {
    if (userId.empty() || deviceToken.size() != 64 || !validKey(deviceToken, 64, 64)) return false;
    auto owner = m_store.deviceUser(Crypto::tokenHash(deviceToken), now());
    if (!owner) return std::nullopt;
    return *owner == userId;
}

void Api::issueSession(const std::string& userId, int status, Res& res, const std::string& deviceToken) {
    const std::string token = Crypto::newToken();
    const std::int64_t expiresAt = now() + m_settings.sessionSeconds;
    if (!m_store.createSession(Crypto::tokenHash(token), userId, expiresAt, now())) return storageFailed(res);
    // A device that signs in for the first time is given a token of its own; a known one keeps its token.
    std::string device = deviceToken;
    if (device.empty()) {
        device = Crypto::newToken();
        if (!m_store.addDevice(Crypto::tokenHash(device), userId, now())) return storageFailed(res);
    }
    Reply::json(res, status, [&](Reply::Writer& w) {
        w.StartObject();
        w.Key("userId");
        Reply::str(w, userId);
        w.Key("token");
        Reply::str(w, token);
        w.Key("expiresAt");
        w.Int64(expiresAt);
        w.Key("deviceToken");
        Reply::str(w, device);
        w.EndObject();
    });
}

std::optional<bool> Api::verify(const std::string& password, const std::string& hash) {
    bool match = false;
    if (!m_hashing.run([&] { match = Crypto::verifyPassword(password, hash); })) return std::nullopt;
    return match;
}

// Reads the schema and commits one small write, so both a database that cannot be reached and a write path that
// fails (a full disk) show; checks that overlap within a quarter of a second share one. Writes the storage refused
// in the last seconds count as failing too, even when the check's own small write got through.
void Api::health(const Req&, Res& res) {
    int schema;
    bool wrote;
    {
        std::lock_guard lock(m_healthMutex);
        const auto now = std::chrono::steady_clock::now();
        if (now - m_healthAt > std::chrono::milliseconds(250) || m_healthSchema < 0) {
            m_healthSchema = m_store.probeSchemaVersion();
            m_healthWrote = m_healthSchema >= 0 && m_store.probeWrite(this->now());
            m_healthAt = std::chrono::steady_clock::now();
        }
        schema = m_healthSchema;
        wrote = m_healthWrote;
    }
    if (schema < 0) return storageFailed(res);
    const auto fault = m_store.database().recentWriteFault(std::chrono::seconds(10));
    if (!wrote || fault)
        return Reply::error(res, 503, "write_failed", "writes fail: " + fault.value_or("the database refused a write"));
    Reply::json(res, 200, [&](Reply::Writer& w) {
        w.StartObject();
        w.Key("status");
        w.String("ok");
        w.Key("schema");
        w.Int(schema);
        w.EndObject();
    });
}

void Api::createAccount(const Req& req, Res& res) {
    auto doc = body(req, res);
    if (!doc) return;
    auto name = JsonBody::string(*doc, "name", 32);
    if (!name || !validName(*name)) return badField(res, "name");
    auto password = JsonBody::string(*doc, "password", 256);
    if (!password || password->size() < 8) return badField(res, "password");
    std::string displayName = *name;
    if (doc->HasMember("displayName")) {
        auto given = JsonBody::string(*doc, "displayName", 4 * kMaxDisplayName);
        auto shown = given ? PublicText::name(*given, kMaxDisplayName) : std::nullopt;
        if (!shown) return badField(res, "displayName");
        displayName = *shown;
    }
    if (!within(m_attempts, "try:" + clientAddress(req), res, "too many attempts; wait and try again")) return;
    expireOld();
    // Counted before the hash, so parallel creations from one address cannot all get through.
    auto admission = m_store.admit({{"new:" + clientAddress(req), m_settings.creationThreshold}}, now());
    if (!admission) return storageFailed(res);
    if (admission->wait > 0) return slowDown(res, admission->wait, "too many new accounts; wait and try again");
    std::optional<std::string> hash;
    if (!m_hashing.run([&] { hash = Crypto::hashPassword(*password, m_settings.hashCost); })) return hashingBusy(res);
    if (!hash) return hashingBusy(res);
    Account account{Crypto::newId("u"), *name, displayName, "", false};
    switch (m_store.createAccount(account, *hash, now())) {
    case StoreResult::Conflict: return Reply::error(res, 409, "name_taken", "that name is taken");
    case StoreResult::Failed: return storageFailed(res);
    case StoreResult::Ok: return issueSession(account.id, 201, res);
    }
}

void Api::signIn(const Req& req, Res& res) {
    auto doc = body(req, res);
    if (!doc) return;
    auto name = JsonBody::string(*doc, "name", 256);
    auto password = JsonBody::string(*doc, "password", 256);
    if (!name) return badField(res, "name");
    if (!password) return badField(res, "password");
    std::string deviceToken;
    if (doc->HasMember("deviceToken")) {
        auto given = JsonBody::string(*doc, "deviceToken", 64);
        if (!given) return badField(res, "deviceToken");
        deviceToken = *given;
    }
    const std::string address = clientAddress(req);
    if (!within(m_attempts, "try:" + address, res, "too many attempts; wait and try again")) return;
    expireOld();
    auto creds = validName(*name) ? m_store.credentials(*name) : std::make_optional(std::pair<std::string, std::string>());
    if (!creds) return storageFailed(res);
    const bool known = !creds->first.empty();
    auto trusted = knownDevice(deviceToken, creds->first);
    if (!trusted) return storageFailed(res);
    // A device the owner signed in on before counts only its own failures: guesses from elsewhere, however many,
    // never slow it (and a stolen device token guesses no faster than one address).
    // Any other attempt counts per name and address, per address, and per name over the addresses that guessed
    // it; each is counted before the hash, so parallel guesses cannot slip past. One address guessing never
    // locks the name for the others; only many addresses guessing one name slow it for all but known devices.
    const std::string nameKey = lowerAscii(*name);
    const std::string pairKey = *trusted ? "device:" + Crypto::tokenHash(deviceToken)
                                         : "pair:" + nameKey + "|" + address;
    const Store::ThrottleRule nameRule{"name:" + nameKey, m_settings.nameAddressesThreshold};
    auto admission = *trusted ? m_store.admit({{pairKey, m_settings.accountThreshold}}, now())
                              : m_store.admit({{pairKey, m_settings.accountThreshold},
                                               {"addr:" + address, m_settings.addressThreshold}},
                                              now(), &nameRule);
    if (!admission) return storageFailed(res);
    if (admission->wait > 0) return slowDown(res, admission->wait, "too many failed sign-ins; wait and try again");
    auto match = verify(*password, known ? creds->second : m_dummyHash);
    if (!match) return hashingBusy(res);
    if (!*match || !known) return Reply::error(res, 401, "wrong_credentials", "wrong name or password");
    std::vector<std::string> uncount;
    if (!*trusted) uncount.push_back("addr:" + address);
    if (!*trusted && admission->first) uncount.push_back(nameRule.key);
    if (!m_store.forgive(pairKey, uncount)) return storageFailed(res);
    issueSession(creds->first, 200, res, *trusted ? deviceToken : std::string());
}

void Api::signOut(const Req& req, Res& res) {
    if (!requireCaller(req, res)) return;
    if (!m_store.deleteSession(Crypto::tokenHash(bearer(req)))) return storageFailed(res);
    res.status = 204;
}

void Api::me(const Req& req, Res& res) {
    auto user = requireCaller(req, res);
    if (!user) return;
    auto account = m_store.account(*user);
    if (!account) return storageFailed(res);
    Reply::json(res, 200, [&](Reply::Writer& w) {
        w.StartObject();
        w.Key("userId");
        Reply::str(w, account->id);
        w.Key("name");
        Reply::str(w, account->name);
        w.Key("displayName");
        Reply::str(w, account->displayName);
        w.Key("profileUrl");
        Reply::str(w, account->profileUrl);
        w.Key("firstRewardPaid");
        w.Bool(account->firstRewardPaid);
        w.EndObject();
    });
}

void Api::firstReward(const Req& req, Res& res) {
    auto user = requireCaller(req, res);
    if (!user) return;
    auto granted = m_store.claimFirstReward(*user);
    if (!granted) return storageFailed(res);
    Reply::json(res, 200, [&](Reply::Writer& w) {
        w.StartObject();
        w.Key("granted");
        w.Bool(*granted);
        w.EndObject();
    });
}

void Api::putUser(const Req& req, Res& res) {
    auto user = requireOwner(req, res);
    if (!user) return;
    auto doc = body(req, res);
    if (!doc) return;
    auto given = JsonBody::string(*doc, "name", 4 * kMaxDisplayName);
    if (!given) return badField(res, "name");
    // No name shows as none; any other must be one a player can read for what it is.
    auto name = given->empty() ? given : PublicText::name(*given, kMaxDisplayName);
    if (!name) return badField(res, "name");
    auto url = JsonBody::string(*doc, "profileUrl", kMaxUrl);
    if (!url || !PublicText::profileUrl(*url, m_settings.privatePictures)) return badField(res, "profileUrl");
    auto language = JsonBody::string(*doc, "language", 16);
    if (!language || !validLanguage(*language)) return badField(res, "language");
    auto counts = levelAndCoins(*doc, res);
    if (!counts) return;
    auto changed = m_store.putBoardRecord(*user, {*user, *name, *url, counts->first, counts->second}, *language, now());
    if (!changed) return storageFailed(res);
    if (m_board && *changed) m_board->invalidate(*language);
    ok(res);
}

void Api::putLanguage(const Req& req, Res& res) {
    auto user = requireOwner(req, res);
    if (!user) return;
    const std::string language = req.matches[2];
    if (!validLanguage(language)) return Reply::error(res, 400, "bad_language", "unknown language");
    auto doc = body(req, res);
    if (!doc) return;
    auto counts = levelAndCoins(*doc, res);
    if (!counts) return;
    if (!m_store.putProgress(*user, {language, counts->first, counts->second}, now())) return storageFailed(res);
    ok(res);
}

void Api::getLanguages(const Req& req, Res& res) {
    auto user = requireOwner(req, res);
    if (!user) return;
    auto rows = m_store.progress(*user);
    if (!rows) return storageFailed(res);
    Reply::json(res, 200, [&](Reply::Writer& w) {
        w.StartObject();
        Reply::str(w, *user);
        w.StartObject();
        for (const Progress& p : *rows) {
            Reply::str(w, p.language);
            w.StartObject();
            Reply::levelAndCoins(w, p.currentLevel, p.coinCount);
            w.EndObject();
        }
        w.EndObject();
        w.EndObject();
    });
}

void Api::userIds(const Req& req, Res& res) {
    if (!requireCaller(req, res)) return;
    const std::string language = req.matches[1];
    if (!validLanguage(language)) return Reply::error(res, 400, "bad_language", "unknown language");
    const std::string from = req.param("from").value_or("");
    if (from.size() > 64) return Reply::error(res, 400, "bad_from", "from must be a user id");
    auto limit = boundedInt(req.param("limit"), kMaxUserIdsPage, 1, kMaxUserIdsPage);
    if (!limit) return Reply::error(res, 400, "bad_limit", "limit must be from 1 to 1000");
    // One id past the page tells whether another follows, and where it starts.
    auto ids = m_store.userIds(language, from, *limit + 1);
    if (!ids) return storageFailed(res);
    std::string next;
    if (static_cast<int>(ids->size()) > *limit) {
        next = ids->back();
        ids->pop_back();
    }
    Reply::json(res, 200, [&](Reply::Writer& w) {
        w.StartObject();
        w.Key("languageData");
        w.StartArray();
        for (const std::string& id : *ids) Reply::str(w, id);
        w.EndArray();
        if (!next.empty()) {
            w.Key("next");
            Reply::str(w, next);
        }
        w.EndObject();
    });
}

void Api::leaderboard(const Req& req, Res& res) {
    const std::string language = req.matches[1];
    if (!validLanguage(language)) return Reply::error(res, 400, "bad_language", "unknown language");
    int limit = 100;
    if (auto given = req.param("limit")) {
        const std::string& text = *given;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
        if (ec != std::errc() || end != text.data() + text.size() || limit < 1 || limit > 500)
            return Reply::error(res, 400, "bad_limit", "limit must be from 1 to 500");
    }
    // The token is optional here: without one, or with one that no longer works, the caller has no rank.
    auto user = caller(req);
    if (!user) return storageFailed(res);
    std::shared_ptr<const std::string> board;
    std::optional<std::int64_t> rank = -1;
    if (m_board) {
        auto cached = m_board->board(language);
        if (cached) {
            board = cached->top(limit);
            if (!user->empty()) rank = cached->rankOf(*user);
        }
    } else {
        if (auto entries = m_store.leaderboard(language, limit))
            board = std::make_shared<const std::string>(BoardCache::toJson(*entries, entries->size()));
        if (!user->empty()) rank = m_store.rankOf(language, *user);
    }
    if (!board || !rank) return storageFailed(res);
    // The cached array is spliced in as it is; only the caller's rank is written per request.
    std::string out = "{\"leaderboard\":{\"" + language + "\":";
    out += *board;
    out += "},\"userIndex\":" + std::to_string(*rank) + "}";
    res.status = 200;
    res.setContent(std::move(out), "application/json");
}

void Api::report(const Req& req, Res& res) {
    auto user = caller(req);
    if (!user) return storageFailed(res);
    auto doc = body(req, res);
    if (!doc) return;
    WordReport r;
    r.id = Crypto::newId("r");
    if (!user->empty()) r.userId = *user;
    auto word = JsonBody::string(*doc, "word", 512);
    if (!word || word->empty()) return badField(res, "word");
    auto letters = JsonBody::string(*doc, "letters", 256);
    if (!letters) return badField(res, "letters");
    auto level = JsonBody::count(*doc, "level");
    if (!level) return badField(res, "level");
    auto language = JsonBody::string(*doc, "language", 16);
    if (!language || !validLanguage(*language)) return badField(res, "language");
    if (doc->HasMember("note")) {
        auto note = JsonBody::string(*doc, "note", 2048);
        if (!note) return badField(res, "note");
        r.note = *note;
    }
    if (doc->HasMember("idempotencyKey")) {
        auto key = JsonBody::string(*doc, "idempotencyKey", 64);
        if (!key || !validKey(*key, 16, 64)) return badField(res, "idempotencyKey");
        r.key = *key;
    }
    r.word = *word;
    r.letters = *letters;
    r.level = *level;
    r.language = *language;
    // Per address and per account, before anything is written, so a flood costs little more than its refusals.
    if (!within(m_reports, "addr:" + clientAddress(req), res, "too many reports; wait and try again")) return;
    if (!user->empty() && !within(m_reports, "user:" + *user, res, "too many reports; wait and try again")) return;
    switch (m_store.addReport(r, now(), m_settings.reportsPerDay)) {
    case ReportResult::Failed: return storageFailed(res);
    case ReportResult::DayFull: return slowDown(res, 86400 - now() % 86400, "the reports of the day are full");
    case ReportResult::Stored:
    case ReportResult::Repeated: return ok(res, 201);
    }
}

} // namespace lexsrv
