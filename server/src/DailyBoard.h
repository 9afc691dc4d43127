#pragma once
// The daily puzzle's leaderboard: one result per player, date and language, fastest first. The handlers take
// parsed inputs and give back a status and a JSON body, so any HTTP layer can carry them.
#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexsrv {

/// One solve on a day's board.
struct DailyEntry {
    std::string userId, name, profileUrl;
    std::int64_t seconds = 0, bonusWords = 0;
};

/// What a handler answers.
struct DailyReply {
    int status = 200;
    std::string body;
};

class DailyBoard {
public:
    /// Results further than this many days from the server's own date are refused (time zones span a day).
    static constexpr std::int64_t kDateWindowDays = 1;
    /// The most seconds a solve may report (a day), and bonus words.
    static constexpr std::int64_t kMaxSeconds = 86400, kMaxBonusWords = 10000;

    explicit DailyBoard(Database& db) : m_db(db) {}

    /// The statements of the schema version that adds the daily results.
    static std::vector<std::string> schema();
    /// Days since 1970-01-01 of an ISO date "YYYY-MM-DD"; nothing for anything else.
    static std::optional<std::int64_t> dayNumber(const std::string& iso);

    /// POST /v1/daily/{date}/{LANG}: `caller` is the token's user (empty: none; nothing: storage failed), `body`
    /// the request's JSON text, `now` the server's clock in seconds since the epoch (UTC).
    DailyReply postResult(const std::optional<std::string>& caller, const std::string& date,
                          const std::string& language, const std::string& body, std::int64_t now);
    /// GET /v1/daily/{date}/{LANG}/leaderboard: `limit` is the query's text (nothing: 100); the caller's 0-based
    /// place (or -1) comes along when a caller is known.
    DailyReply leaderboard(const std::optional<std::string>& caller, const std::string& date,
                           const std::string& language, const std::optional<std::string>& limit);

    /// Keeps a result; false (with `stored` untouched) on a storage error, `stored` false when one was there.
    bool add(const std::string& userId, const std::string& date, const std::string& language, std::int64_t seconds,
             std::int64_t bonusWords, std::int64_t now, bool& stored);
    /// The best `limit` results of a day and language, in board order.
    std::optional<std::vector<DailyEntry>> board(const std::string& date, const std::string& language, int limit);
    /// The 0-based place of a user on a day's board, or -1 without a result.
    std::optional<std::int64_t> placeOf(const std::string& date, const std::string& language,
                                        const std::string& userId);

private:
    Database& m_db;
};

} // namespace lexsrv
