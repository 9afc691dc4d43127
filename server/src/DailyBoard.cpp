#include "DailyBoard.h"

#include "JsonBody.h"
#include "Reply.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <charconv>

namespace lexsrv {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

const std::array<const char*, 10> kLanguages = {"ENGLISH", "HINDI",     "KANNADA", "TELUGU", "TAMIL",
                                                "MALAYALAM", "MARATHI", "BANGLA",  "ODIA",   "GUJARATI"};

bool validLanguage(const std::string& language) {
    for (const char* l : kLanguages)
        if (language == l) return true;
    return false;
}

void str(Writer& w, const std::string& s) { Reply::str(w, s); }

template <typename Fn> DailyReply json(int status, Fn&& write) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    write(w);
    return {status, std::string(buffer.GetString(), buffer.GetSize())};
}

DailyReply error(int status, const char* code, const std::string& message) {
    return {status, Reply::error(status, code, message).body};
}

DailyReply unavailable() { return error(503, "unavailable", "the database did not answer; try again"); }

// The date and language of the path, or the refusal to answer.
std::optional<DailyReply> badPath(const std::string& date, const std::string& language) {
    if (!DailyBoard::dayNumber(date)) return error(400, "bad_date", "the date must be an ISO date such as 2027-01-05");
    if (!validLanguage(language)) return error(400, "bad_language", "unknown language");
    return std::nullopt;
}

std::int64_t toInt(const std::optional<std::string>& text) {
    std::int64_t v = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), v);
    return v;
}

// Days from 1970-01-01 of a civil date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

} // namespace

std::vector<std::string> DailyBoard::schema() {
    return {
        "CREATE TABLE daily_results (user_id TEXT NOT NULL REFERENCES accounts(id), day TEXT NOT NULL,"
        " language TEXT NOT NULL, seconds BIGINT NOT NULL, bonus_words BIGINT NOT NULL, created_at BIGINT NOT NULL,"
        " PRIMARY KEY (user_id, day, language))",
        "CREATE INDEX daily_results_rank ON daily_results (day, language, seconds, bonus_words DESC, created_at,"
        " user_id)",
    };
}

std::optional<std::int64_t> DailyBoard::dayNumber(const std::string& iso) {
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::pair<std::size_t, std::size_t> spans[3] = {{0, 4}, {5, 2}, {8, 2}};
    for (int i = 0; i < 3; ++i) {
        const char* begin = iso.data() + spans[i].first;
        const char* end = begin + spans[i].second;
        for (const char* c = begin; c != end; ++c)
            if (*c < '0' || *c > '9') return std::nullopt;
        std::from_chars(begin, end, parts[i]);
    }
    const int year = parts[0], month = parts[1], day = parts[2];
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

DailyReply DailyBoard::postResult(const std::optional<std::string>& caller, const std::string& date,
                                  const std::string& language, const std::string& body, std::int64_t now) {
    if (!caller) return unavailable();
    if (caller->empty()) return error(401, "unauthorized", "sign in first: missing, unknown or expired token");
    if (auto refusal = badPath(date, language)) return *refusal;
    const std::int64_t today = (now >= 0 ? now : now - 86399) / 86400;
    const std::int64_t day = *dayNumber(date);
    if (day < today - kDateWindowDays || day > today + kDateWindowDays)
        return error(422, "bad_day", "results are taken only for the day before, of and after the server's date");
    bool tooDeep = false;
    auto doc = JsonBody::parseObject(body, &tooDeep);
    if (!doc) {
        if (body.size() > JsonBody::kMaxBytes) return error(413, "too_large", "the body is over 64 KiB");
        return error(400, tooDeep ? "too_deep" : "bad_json",
                     tooDeep ? "the JSON is nested too deeply" : "the body must be a JSON object");
    }
    const auto seconds = JsonBody::count(*doc, "seconds");
    if (!seconds || *seconds > kMaxSeconds) return error(400, "bad_request", "missing or invalid \"seconds\"");
    const auto bonus = JsonBody::count(*doc, "bonusWords");
    if (!bonus || *bonus > kMaxBonusWords) return error(400, "bad_request", "missing or invalid \"bonusWords\"");
    bool stored = false;
    if (!add(*caller, date, language, *seconds, *bonus, now, stored)) return unavailable();
    if (!stored) return error(409, "already_sent", "this day's result in this language is already on the board");
    return json(201, [](Writer& w) {
        w.StartObject();
        w.Key("ok");
        w.Bool(true);
        w.EndObject();
    });
}

DailyReply DailyBoard::leaderboard(const std::optional<std::string>& caller, const std::string& date,
                                   const std::string& language, const std::optional<std::string>& limitText) {
    if (auto refusal = badPath(date, language)) return *refusal;
    int limit = 100;
    if (limitText) {
        auto [end, ec] = std::from_chars(limitText->data(), limitText->data() + limitText->size(), limit);
        if (ec != std::errc() || end != limitText->data() + limitText->size() || limit < 1 || limit > 500)
            return error(400, "bad_limit", "limit must be from 1 to 500");
    }
    // As on the journey's board the token is optional: without a live one the caller has no place.
    if (!caller) return unavailable();
    const auto entries = board(date, language, limit);
    const auto place = caller->empty() ? std::optional<std::int64_t>(-1) : placeOf(date, language, *caller);
    if (!entries || !place) return unavailable();
    return json(200, [&](Writer& w) {
        w.StartObject();
        w.Key("date");
        str(w, date);
        w.Key("language");
        str(w, language);
        w.Key("leaderboard");
        w.StartArray();
        for (const DailyEntry& e : *entries) {
            w.StartObject();
            w.Key("userId");
            str(w, e.userId);
            w.Key("name");
            str(w, e.name);
            w.Key("profileUrl");
            str(w, e.profileUrl);
            w.Key("seconds");
            w.Int64(e.seconds);
            w.Key("bonusWords");
            w.Int64(e.bonusWords);
            w.EndObject();
        }
        w.EndArray();
        w.Key("userIndex");
        w.Int64(*place);
        w.EndObject();
    });
}

bool DailyBoard::add(const std::string& userId, const std::string& date, const std::string& language,
                     std::int64_t seconds, std::int64_t bonusWords, std::int64_t now, bool& stored) {
    auto rows = m_db.writeOne("INSERT INTO daily_results (user_id, day, language, seconds, bonus_words, created_at)"
                              " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (user_id, day, language) DO NOTHING"
                              " RETURNING user_id",
                              {userId, date, language, seconds, bonusWords, now});
    if (!rows) return false;
    stored = !rows->empty();
    return true;
}

std::optional<std::vector<DailyEntry>> DailyBoard::board(const std::string& date, const std::string& language,
                                                         int limit) {
    std::optional<std::vector<DailyEntry>> result;
    m_db.read([&](SqlConnection& c) {
        auto rows = c.query("SELECT d.user_id, a.display_name, a.profile_url, d.seconds, d.bonus_words"
                            " FROM daily_results d JOIN accounts a ON a.id = d.user_id"
                            " WHERE d.day = $1 AND d.language = $2"
                            " ORDER BY d.seconds, d.bonus_words DESC, d.created_at, d.user_id LIMIT $3",
                            {date, language, std::int64_t{limit}});
        if (!rows) return false;
        result.emplace();
        for (const SqlRow& r : *rows)
            result->push_back({r[0].value_or(""), r[1].value_or(""), r[2].value_or(""), toInt(r[3]), toInt(r[4])});
        return true;
    });
    return result;
}

std::optional<std::int64_t> DailyBoard::placeOf(const std::string& date, const std::string& language,
                                                const std::string& userId) {
    std::optional<std::int64_t> result;
    m_db.read([&](SqlConnection& c) {
        auto own = c.query("SELECT seconds, bonus_words, created_at FROM daily_results"
                           " WHERE user_id = $1 AND day = $2 AND language = $3",
                           {userId, date, language});
        if (!own) return false;
        if (own->empty()) {
            result = -1;
            return true;
        }
        const std::int64_t s = toInt((*own)[0][0]), b = toInt((*own)[0][1]), t = toInt((*own)[0][2]);
        auto ahead = c.query("SELECT COUNT(*) FROM daily_results WHERE day = $1 AND language = $2 AND (seconds < $3"
                             " OR (seconds = $3 AND (bonus_words > $4 OR (bonus_words = $4 AND (created_at < $5"
                             " OR (created_at = $5 AND user_id < $6))))))",
                             {date, language, s, b, t, userId});
        if (!ahead || ahead->empty()) return false;
        result = toInt((*ahead)[0][0]);
        return true;
    });
    return result;
}

} // namespace lexsrv
