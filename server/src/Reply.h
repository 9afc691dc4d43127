#pragma once
// JSON answers: the error shape every refusal shares, and a writer for the rest.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace httplib {
struct Response;
}

namespace lexsrv {

class Reply {
public:
    using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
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

private:
    static void send(httplib::Response& res, int status, std::string body);
};

} // namespace lexsrv
