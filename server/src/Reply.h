#pragma once
// JSON answers: the error shape every refusal shares, and a writer for the rest.
#include "HttpMessage.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

namespace lexsrv {

class Reply {
public:
    using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
    /// The answer `status` with {"error": code, "message": message}.
    static HttpResponse error(int status, const char* code, const std::string& message);
    /// Makes `res` that error answer.
    static void error(HttpResponse& res, int status, const char* code, const std::string& message) {
        res = error(status, code, message);
    }
    /// Makes `res` the answer `status` with the JSON that `write` produces.
    template <typename Fn> static void json(HttpResponse& res, int status, Fn&& write) {
        rapidjson::StringBuffer buffer;
        Writer w(buffer);
        write(w);
        res.status = status;
        res.setContent(std::string(buffer.GetString(), buffer.GetSize()), "application/json");
    }
    /// Writes a string value or key given as std::string.
    static void str(Writer& w, const std::string& s) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); }

    /// Writes the "currentLevel" and "coinCount" members that progress and leaderboard records share.
    static void levelAndCoins(Writer& w, std::int64_t level, std::int64_t coins) {
        w.Key("currentLevel");
        w.Int64(level);
        w.Key("coinCount");
        w.Int64(coins);
    }
};

} // namespace lexsrv
