#pragma once
// What the cloud keeps: accounts, sessions, progress per language, leaderboard records, word reports and
// sign-in failures, on top of either database.
#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexsrv {

struct Account {
    std::string id, name, displayName, profileUrl;
    bool firstRewardPaid = false;
};

struct Progress {
    std::string language;
    std::int64_t currentLevel = 0, coinCount = 0;
};

struct BoardEntry {
    std::string userId, name, profileUrl;
    std::int64_t currentLevel = 0, coinCount = 0;
};

struct WordReport {
    std::string id;
    std::optional<std::string> userId;
    std::string word, letters, language, note;
    std::int64_t level = 0;
    /// The client's key for this report, so that a retry is stored once; empty: none given.
    std::string key;
};

enum class StoreResult { Ok, Conflict, Failed };

/// What became of a word report.
enum class ReportResult { Stored, Repeated, DayFull, Failed };

class Store {
public:
    explicit Store(Database& db) : m_db(db) {}
    /// The database the store keeps its records in.
    Database& database() { return m_db; }
    /// The newest schema version this build knows.
    static int latestSchema();
    /// Brings the schema up to date; safe when several processes start at once. Returns the version, or -1.
    int migrate();
    /// The schema version recorded in the database, or -1.
    int schemaVersion();
    /// The schema version as the health check reads it, or -1.
    int probeSchemaVersion();
    /// Commits one small write, as the health check's proof that writes reach the disk.
    bool probeWrite(std::int64_t now);

    /// Creates an account; Conflict when the name is taken (names compare without case).
    StoreResult createAccount(const Account& account, const std::string& passwordHash, std::int64_t now);
    /// The id and password hash of the account with that name; an empty id when none. Nothing on an error.
    std::optional<std::pair<std::string, std::string>> credentials(const std::string& name);
    /// The account with that id; nothing when it is unknown or on an error.
    std::optional<Account> account(const std::string& id);
    /// Marks the first-connection reward paid; true only for the call that marked it.
    std::optional<bool> claimFirstReward(const std::string& id);

    /// Keeps a session under the hash of its token, dropping the user's sessions that expired by `now`.
    bool createSession(const std::string& tokenHash, const std::string& userId, std::int64_t expiresAt,
                       std::int64_t now);
    /// The user of a live session; an empty string when it is unknown or expired. Nothing on an error.
    std::optional<std::string> sessionUser(const std::string& tokenHash, std::int64_t now);
    /// Ends a session.
    bool deleteSession(const std::string& tokenHash);

    /// Stores a user's leaderboard record in one language (the stored level never falls): whether it changed
    /// the stored record, or nothing on an error.
    std::optional<bool> putBoardRecord(const std::string& userId, const BoardEntry& entry, const std::string& language,
                                       std::int64_t now);
    /// Stores a user's progress in one language: the larger level of the stored and the pushed, the pushed coins.
    bool putProgress(const std::string& userId, const Progress& progress, std::int64_t now);
    /// A user's progress in every language with data.
    std::optional<std::vector<Progress>> progress(const std::string& userId);
    /// Up to `limit` ids of users with progress in a language, in order, from `from` on (inclusive).
    std::optional<std::vector<std::string>> userIds(const std::string& language, const std::string& from, int limit);
    /// The best `limit` records of a language, in rank order.
    std::optional<std::vector<BoardEntry>> leaderboard(const std::string& language, int limit);
    /// The 0-based rank of a user in a language, or -1 without a record.
    std::optional<std::int64_t> rankOf(const std::string& language, const std::string& userId);
    /// Keeps a word report, once per key, and only while fewer than `perDay` were kept since the UTC day began.
    ReportResult addReport(const WordReport& report, std::int64_t now, std::int64_t perDay);

    /// Keeps a device token's hash for a user, and only the user's 20 most recently used ones.
    bool addDevice(const std::string& tokenHash, const std::string& userId, std::int64_t now);
    /// The user a device token was given to, "" when it is unknown or unused for a year; notes its use.
    std::optional<std::string> deviceUser(const std::string& tokenHash, std::int64_t now);
    /// Forgets throttle counts that are past their window and no longer block, and devices unused for a year.
    bool expire(std::int64_t now);

    /// One throttle count: its key and the attempts after which each further one doubles the wait.
    struct ThrottleRule {
        std::string key;
        int threshold;
    };
    /// What admit() decided.
    struct Admission {
        /// Seconds still to wait under some key (nothing was counted), or 0.
        std::int64_t wait = 0;
        /// True when this was the first attempt counted under the first rule in its window.
        bool first = false;
    };
    /// In one transaction, before the costly work it guards: refuses an attempt that must still wait under any
    /// rule's key, else counts it under every rule, and under `onFirst` too when it is the first one of rules[0].
    std::optional<Admission> admit(const std::vector<ThrottleRule>& rules, std::int64_t now,
                                   const ThrottleRule* onFirst = nullptr);
    /// After a successful sign-in: forgets the counts of `clear` and takes the attempt back from `uncount`.
    bool forgive(const std::string& clear, const std::vector<std::string>& uncount);

private:
    Database& m_db;
};

} // namespace lexsrv
