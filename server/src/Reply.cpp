#include "Reply.h"

#include <httplib.h>

namespace lexsrv {

void Reply::error(httplib::Response& res, int status, const char* code, const std::string& message) {
    json(res, status, [&](Writer& w) {
        w.StartObject();
        w.Key("error");
        w.String(code);
        w.Key("message");
        str(w, message);
        w.EndObject();
    });
}

void Reply::send(httplib::Response& res, int status, std::string body) {
    res.status = status;
    res.set_content(std::move(body), "application/json");
}

} // namespace lexsrv
