#include "Reply.h"

#include <httplib.h>

namespace lexsrv {

std::string Reply::errorBody(const char* code, const std::string& message) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("error");
    w.String(code);
    w.Key("message");
    str(w, message);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void Reply::error(httplib::Response& res, int status, const char* code, const std::string& message) {
    send(res, status, errorBody(code, message));
}

void Reply::send(httplib::Response& res, int status, std::string body) {
    res.status = status;
    res.set_content(std::move(body), "application/json");
}

} // namespace lexsrv
