#include "Store.h"

#include "DailyBoard.h"

#include <algorithm>
#include <charconv>

namespace lexsrv {

namespace {

// Each entry is one schema version; a deployed database only ever moves forward through them.
const std::vector<std::vector<std::string>> kMigrations = {
    {
        "CREATE TABLE accounts (id TEXT PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
        " password_hash TEXT NOT NULL, display_name TEXT NOT NULL, profile_url TEXT NOT NULL DEFAULT '',"
        " first_reward_paid INTEGER NOT NULL DEFAULT 0, created_at BIGINT NOT NULL)",
        "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES accounts(id),"
        " expires_at BIGINT NOT NULL)",
        "CREATE INDEX sessions_user ON sessions (user_id)",
        "CREATE TABLE progress (user_id TEXT NOT NULL REFERENCES accounts(id), language TEXT NOT NULL,"
        " current_level BIGINT NOT NULL, coin_count BIGINT NOT NULL, updated_at BIGINT NOT NULL,"
        " PRIMARY KEY (user_id, language))",
        "CREATE INDEX progress_language ON progress (language, user_id)",
        "CREATE TABLE board (user_id TEXT NOT NULL REFERENCES accounts(id), language TEXT NOT NULL,"
        " name TEXT NOT NULL, profile_url TEXT NOT NULL, current_level BIGINT NOT NULL, coin_count BIGINT NOT NULL,"
        " updated_at BIGINT NOT NULL, PRIMARY KEY (user_id, language))",
        "CREATE INDEX board_rank ON board (language, current_level DESC, coin_count DESC, user_id)",
        "CREATE TABLE word_reports (id TEXT PRIMARY KEY, user_id TEXT, word TEXT NOT NULL, letters TEXT NOT NULL,"
        " level BIGINT NOT NULL, language TEXT NOT NULL, note TEXT NOT NULL, created_at BIGINT NOT NULL)",
        "CREATE TABLE sign_in_failures (throttle_key TEXT PRIMARY KEY, failures BIGINT NOT NULL,"
        " last_failure BIGINT NOT NULL, blocked_until BIGINT NOT NULL)",
    },
    DailyBoard::schema(),
    {
        "ALTER TABLE word_reports ADD COLUMN idempotency_key TEXT",
        "CREATE UNIQUE INDEX word_reports_key ON word_reports (idempotency_key)",
        "CREATE INDEX word_reports_created ON word_reports (created_at)",
        "CREATE INDEX sign_in_failures_age ON sign_in_failures (last_failure)",
        "CREATE TABLE devices (token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES accounts(id),"
        " created_at BIGINT NOT NULL, last_used BIGINT NOT NULL)",
        "CREATE INDEX devices_user ON devices (user_id, last_used)",
    },
};

// Failures older than this are forgotten, so an old typo never slows a later sign-in.
constexpr std::int64_t kFailureWindow = 15 * 60;
constexpr std::int64_t kMaxWait = 15 * 60;
// A device that has not signed in for this long is a stranger again.
constexpr std::int64_t kDeviceLife = 365 * 24 * 3600;
constexpr int kDevicesPerUser = 20;

std::int64_t toInt(const std::optional<std::string>& text) {
    std::int64_t v = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), v);
    return v;
}

std::string text(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

std::string lowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

int Store::latestSchema() {
    return static_cast<int>(kMigrations.size());
}

int Store::migrate() {
    int version = -1;
    const bool ok = m_db.write([&](SqlConnection& c) {
        // One process migrates at a time; the others wait here and then find nothing left to do.
        if (m_db.dialect() == SqlDialect::Postgres && !c.query("SELECT pg_advisory_xact_lock(7268601)")) return false;
        if (!c.query("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY,"
                     " applied_at BIGINT NOT NULL)"))
            return false;
        auto rows = c.query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        if (!rows || rows->empty()) return false;
        version = static_cast<int>(toInt(rows->front()[0]));
        for (int v = version + 1; v <= latestSchema(); ++v) {
            for (const std::string& sql : kMigrations[v - 1])
                if (!c.query(sql)) return false;
            if (!c.query("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, 0)", {std::int64_t{v}}))
                return false;
            version = v;
        }
        // Scratch space of the health check's write, outside the versions: it holds nothing to migrate.
        return c.query("CREATE TABLE IF NOT EXISTS health_checks (id INTEGER PRIMARY KEY, checked_at BIGINT NOT NULL)")
            .has_value();
    });
    return ok ? version : -1;
}

int Store::schemaVersion() {
    int version = -1;
    m_db.read([&](SqlConnection& c) {
        auto rows = c.query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        if (rows && !rows->empty()) version = static_cast<int>(toInt(rows->front()[0]));
        return true;
    });
    return version;
}

bool Store::probeWrite(std::int64_t now) {
    return m_db
        .writeOne("INSERT INTO health_checks (id, checked_at) VALUES (1, $1)"
                  " ON CONFLICT (id) DO UPDATE SET checked_at = excluded.checked_at",
                  {now})
        .has_value();
}

int Store::probeSchemaVersion() {
    auto rows = m_db.probe("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    if (!rows || rows->empty()) return -1;
    return static_cast<int>(toInt(rows->front()[0]));
}

StoreResult Store::createAccount(const Account& a, const std::string& passwordHash, std::int64_t now) {
    auto rows = m_db.writeOne("INSERT INTO accounts (id, name, name_key, password_hash, display_name, profile_url,"
                              " created_at) VALUES ($1, $2, $3, $4, $5, $6, $7)"
                              " ON CONFLICT (name_key) DO NOTHING RETURNING id",
                              {a.id, a.name, lowerAscii(a.name), passwordHash, a.displayName, a.profileUrl, now});
    if (!rows) return StoreResult::Failed;
    return rows->empty() ? StoreResult::Conflict : StoreResult::Ok;
}

std::optional<std::pair<std::string, std::string>> Store::credentials(const std::string& name) {
    std::optional<std::pair<std::string, std::string>> result;
    m_db.read([&](SqlConnection& c) {
        auto rows = c.query("SELECT id, password_hash FROM accounts WHERE name_key = $1", {lowerAscii(name)});
        if (!rows) return false;
        result.emplace();
        if (!rows->empty()) *result = {text((*rows)[0][0]), text((*rows)[0][1])};
        return true;
    });
    return result;
}

std::optional<Account> Store::account(const std::string& id) {
    std::optional<Account> result;
    m_db.read([&](SqlConnection& c) {
        auto rows = c.query("SELECT id, name, display_name, profile_url, first_reward_paid FROM accounts"
                            " WHERE id = $1",
                            {id});
        if (!rows || rows->empty()) return false;
        const SqlRow& r = rows->front();
        result = Account{text(r[0]), text(r[1]), text(r[2]), text(r[3]), toInt(r[4]) != 0};
        return true;
    });
    return result;
}

std::optional<bool> Store::claimFirstReward(const std::string& id) {
    // One conditional update, so two processes answering at once can never both grant it.
    auto rows = m_db.writeOne("UPDATE accounts SET first_reward_paid = 1 WHERE id = $1 AND first_reward_paid = 0"
                              " RETURNING id",
                              {id});
    if (!rows) return std::nullopt;
    return !rows->empty();
}

bool Store::createSession(const std::string& tokenHash, const std::string& userId, std::int64_t expiresAt,
                          std::int64_t now) {
    return m_db.write([&](SqlConnection& c) {
        // Expired sessions of this user go at each sign-in, so the table does not grow without end.
        return c.query("DELETE FROM sessions WHERE user_id = $1 AND expires_at <= $2", {userId, now}) &&
               c.query("INSERT INTO sessions (token_hash, user_id, expires_at) VALUES ($1, $2, $3)",
                       {tokenHash, userId, expiresAt});
    });
}

std::optional<std::string> Store::sessionUser(const std::string& tokenHash, std::int64_t now) {
    std::optional<std::string> result;
    m_db.read([&](SqlConnection& c) {
        auto rows = c.query("SELECT user_id FROM sessions WHERE token_hash = $1 AND expires_at > $2", {tokenHash, now});
        if (!rows) return false;
        result = rows->empty() ? std::string() : text((*rows)[0][0]);
        return true;
    });
    return result;
}

bool Store::deleteSession(const std::string& tokenHash) {
    return m_db.writeOne("DELETE FROM sessions WHERE token_hash = $1", {tokenHash}).has_value();
}

std::optional<bool> Store::putBoardRecord(const std::string& userId, const BoardEntry& e,
                                          const std::string& language, std::int64_t now) {
    // A push that changes nothing shown writes nothing and says so, so the cached boards stay valid.
    auto rows = m_db.writeOne(
        "INSERT INTO board (user_id, language, name, profile_url, current_level, coin_count, updated_at)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (user_id, language) DO UPDATE SET"
        " name = excluded.name, profile_url = excluded.profile_url,"
        " current_level = CASE WHEN excluded.current_level > board.current_level"
        " THEN excluded.current_level ELSE board.current_level END, coin_count = excluded.coin_count,"
        " updated_at = excluded.updated_at"
        " WHERE board.name <> excluded.name OR board.profile_url <> excluded.profile_url"
        " OR board.current_level < excluded.current_level OR board.coin_count <> excluded.coin_count"
        " RETURNING 1",
        {userId, language, e.name, e.profileUrl, e.currentLevel, e.coinCount, now});
    if (!rows) return std::nullopt;
    return !rows->empty();
}

bool Store::putProgress(const std::string& userId, const Progress& p, std::int64_t now) {
    return m_db
        .writeOne("INSERT INTO progress (user_id, language, current_level, coin_count, updated_at)"
                  " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (user_id, language) DO UPDATE SET"
                  " current_level = CASE WHEN excluded.current_level > progress.current_level"
                  " THEN excluded.current_level ELSE progress.current_level END, coin_count = excluded.coin_count,"
                  " updated_at = excluded.updated_at",
                  {userId, p.language, p.currentLevel, p.coinCount, now})
        .has_value();
}

std::optional<std::vector<Progress>> Store::progress(const std::string& userId) {
    std::optional<std::vector<Progress>> result;
    m_db.read([&](SqlConnection& c) {
        auto rows = c.query("SELECT language, current_level, coin_count FROM progress WHERE user_id = $1"
                            " ORDER BY language",
                            {userId});
        if (!rows) return false;
        result.emplace();
        for (const SqlRow& r : *rows) result->push_back({text(r[0]), toInt(r[1]), toInt(r[2])});
        return true;
    });
    return result;
}

std::optional<std::vector<std::string>> Store::userIds(const std::string& language, const std::string& from,
                                                       int limit) {
    std::optional<std::vector<std::string>> result;
    m_db.read([&](SqlConnection& c) {
        auto rows = c.query("SELECT user_id FROM progress WHERE language = $1 AND user_id >= $2 ORDER BY user_id"
                            " LIMIT $3",
                            {language, from, std::int64_t{limit}});
        if (!rows) return false;
        result.emplace();
        for (const SqlRow& r : *rows) result->push_back(text(r[0]));
        return true;
    });
    return result;
}

std::optional<std::vector<BoardEntry>> Store::leaderboard(const std::string& language, int limit) {
    std::optional<std::vector<BoardEntry>> result;
    m_db.read([&](SqlConnection& c) {
        auto rows = c.query("SELECT user_id, name, profile_url, current_level, coin_count FROM board"
                            " WHERE language = $1 ORDER BY current_level DESC, coin_count DESC, user_id LIMIT $2",
                            {language, std::int64_t{limit}});
        if (!rows) return false;
        result.emplace();
        for (const SqlRow& r : *rows) result->push_back({text(r[0]), text(r[1]), text(r[2]), toInt(r[3]), toInt(r[4])});
        return true;
    });
    return result;
}

std::optional<std::int64_t> Store::rankOf(const std::string& language, const std::string& userId) {
    std::optional<std::int64_t> result;
    m_db.read([&](SqlConnection& c) {
        auto own = c.query("SELECT current_level, coin_count FROM board WHERE user_id = $1 AND language = $2",
                           {userId, language});
        if (!own) return false;
        if (own->empty()) {
            result = -1;
            return true;
        }
        const std::int64_t level = toInt((*own)[0][0]), coins = toInt((*own)[0][1]);
        auto ahead = c.query("SELECT COUNT(*) FROM board WHERE language = $1 AND (current_level > $2 OR"
                             " (current_level = $2 AND (coin_count > $3 OR (coin_count = $3 AND user_id < $4))))",
                             {language, level, coins, userId});
        if (!ahead || ahead->empty()) return false;
        result = toInt((*ahead)[0][0]);
        return true;
    });
    return result;
}

ReportResult Store::addReport(const WordReport& r, std::int64_t now, std::int64_t perDay) {
    const SqlParam user = r.userId ? SqlParam{*r.userId} : SqlParam{nullptr};
    const SqlParam key = r.key.empty() ? SqlParam{nullptr} : SqlParam{r.key};
    ReportResult result = ReportResult::Failed;
    const bool ok = m_db.write([&](SqlConnection& c) {
        if (!r.key.empty()) {
            auto seen = c.query("SELECT 1 FROM word_reports WHERE idempotency_key = $1", {r.key});
            if (!seen) return false;
            if (!seen->empty()) return result = ReportResult::Repeated, true;
        }
        auto today = c.query("SELECT COUNT(*) FROM word_reports WHERE created_at >= $1", {now - now % 86400});
        if (!today || today->empty()) return false;
        if (toInt(today->front()[0]) >= perDay) return result = ReportResult::DayFull, true;
        // A retry racing its first try on another connection finds the key taken here and stores nothing.
        auto stored = c.query("INSERT INTO word_reports (id, user_id, word, letters, level, language, note,"
                              " created_at, idempotency_key) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"
                              " ON CONFLICT (idempotency_key) DO NOTHING RETURNING id",
                              {r.id, user, r.word, r.letters, r.level, r.language, r.note, now, key});
        if (!stored) return false;
        result = stored->empty() ? ReportResult::Repeated : ReportResult::Stored;
        return true;
    });
    return ok ? result : ReportResult::Failed;
}

bool Store::addDevice(const std::string& tokenHash, const std::string& userId, std::int64_t now) {
    return m_db.write([&](SqlConnection& c) {
        return c.query("INSERT INTO devices (token_hash, user_id, created_at, last_used) VALUES ($1, $2, $3, $3)"
                       " ON CONFLICT (token_hash) DO NOTHING",
                       {tokenHash, userId, now}) &&
               c.query("DELETE FROM devices WHERE user_id = $1 AND token_hash NOT IN (SELECT token_hash FROM devices"
                       " WHERE user_id = $1 ORDER BY last_used DESC, token_hash LIMIT $2)",
                       {userId, std::int64_t{kDevicesPerUser}});
    });
}

std::optional<std::string> Store::deviceUser(const std::string& tokenHash, std::int64_t now) {
    auto rows = m_db.writeOne("UPDATE devices SET last_used = $2 WHERE token_hash = $1 AND last_used > $3"
                              " RETURNING user_id",
                              {tokenHash, now, now - kDeviceLife});
    if (!rows) return std::nullopt;
    return rows->empty() ? std::string() : text(rows->front()[0]);
}

bool Store::expire(std::int64_t now) {
    return m_db.write([&](SqlConnection& c) {
        return c.query("DELETE FROM sign_in_failures WHERE last_failure < $1 AND blocked_until <= $2",
                       {now - kFailureWindow, now}) &&
               c.query("DELETE FROM devices WHERE last_used <= $1", {now - kDeviceLife});
    });
}

namespace {
struct Count {
    std::int64_t attempts = 0, blockedUntil = 0;
};

// Counts one attempt under a key (from one again once its last one is older than the window). The upsert locks
// the row, so the block it returns is the newest even while other processes count under the same key.
std::optional<Count> countAttempt(SqlConnection& c, const std::string& key, std::int64_t now) {
    auto rows = c.query("INSERT INTO sign_in_failures (throttle_key, failures, last_failure, blocked_until)"
                        " VALUES ($1, 1, $2, 0) ON CONFLICT (throttle_key) DO UPDATE SET"
                        " failures = CASE WHEN sign_in_failures.last_failure < $3 THEN 1"
                        " ELSE sign_in_failures.failures + 1 END, last_failure = excluded.last_failure"
                        " RETURNING failures, blocked_until",
                        {key, now, now - kFailureWindow});
    if (!rows || rows->empty()) return std::nullopt;
    return Count{toInt((*rows)[0][0]), toInt((*rows)[0][1])};
}

// From the threshold on, each attempt doubles the wait that follows it.
bool block(SqlConnection& c, const Store::ThrottleRule& rule, std::int64_t attempts, std::int64_t now) {
    const std::int64_t over = attempts - rule.threshold;
    if (over < 0) return true;
    const std::int64_t wait = over >= 10 ? kMaxWait : std::min<std::int64_t>(kMaxWait, std::int64_t{1} << over);
    return c.query("UPDATE sign_in_failures SET blocked_until = $2 WHERE throttle_key = $1", {rule.key, now + wait})
        .has_value();
}
} // namespace

std::optional<Store::Admission> Store::admit(const std::vector<ThrottleRule>& rules, std::int64_t now,
                                             const ThrottleRule* onFirst) {
    std::optional<Admission> result;
    const bool ok = m_db.write([&](SqlConnection& c) {
        Admission admission;
        std::int64_t blockedUntil = 0;
        std::vector<std::pair<const ThrottleRule*, std::int64_t>> counted;
        for (const ThrottleRule& rule : rules) {
            auto count = countAttempt(c, rule.key, now);
            if (!count) return false;
            if (counted.empty()) admission.first = count->attempts == 1;
            blockedUntil = std::max(blockedUntil, count->blockedUntil);
            counted.emplace_back(&rule, count->attempts);
        }
        if (onFirst && admission.first) {
            auto count = countAttempt(c, onFirst->key, now);
            if (!count) return false;
            blockedUntil = std::max(blockedUntil, count->blockedUntil);
            counted.emplace_back(onFirst, count->attempts);
        } else if (onFirst) {
            auto rows = c.query("SELECT blocked_until FROM sign_in_failures WHERE throttle_key = $1", {onFirst->key});
            if (!rows) return false;
            if (!rows->empty()) blockedUntil = std::max(blockedUntil, toInt((*rows)[0][0]));
        }
        admission.wait = std::max<std::int64_t>(0, blockedUntil - now);
        result = admission;
        // A refused attempt is rolled back: it counts nothing.
        if (admission.wait > 0) return false;
        for (const auto& [rule, attempts] : counted)
            if (!block(c, *rule, attempts, now)) return false;
        return true;
    });
    if (!ok && !(result && result->wait > 0)) return std::nullopt;
    return result;
}

bool Store::forgive(const std::string& clear, const std::vector<std::string>& uncount) {
    return m_db.write([&](SqlConnection& c) {
        if (!c.query("DELETE FROM sign_in_failures WHERE throttle_key = $1", {clear})) return false;
        for (const std::string& key : uncount)
            if (!c.query("UPDATE sign_in_failures SET failures = failures - 1 WHERE throttle_key = $1 AND failures > 0",
                         {key}))
                return false;
        return true;
    });
}

} // namespace lexsrv
