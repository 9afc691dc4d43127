#pragma once
// JSON answers: the error shape every refusal shares, and a writer for the rest.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

namespace httplib {
struct Response;
}

namespace lexsrv {

class Reply {
public:
    using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
    /// Returns the body {"error": code, "message": message}.
    static std::string errorBody(const char* code, const std::string& message);
    /// Answers `status` with {"error": code, "message": message}.
    static void error(httplib::Response& res, int status, const char* code, const std::string& message);
    /// Answers `status` with the JSON that `write` produces.
    template <typename Fn> static void json(httplib::Response& res, int status, Fn&& write) {
        rapidjson::StringBuffer buffer;
        Writer w(buffer);
        write(w);
        send(res, status, std::string(buffer.GetString(), buffer.GetSize()));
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

private:
    static void send(httplib::Response& res, int status, std::string body);
};

} // namespace lexsrv
