/*
 * Builds the JSON error answer through json(), which sets status and content type; the writer
 * escapes both strings.
 */
#include "Reply.h"

namespace lexsrv {

HttpResponse Reply::error(int status, const char* code, const std::string& message) {
    HttpResponse res;
    json(res, status, [&](Writer& w) {
        w.StartObject();
        w.Key("error");
        w.String(code);
        w.Key("message");
        str(w, message);
        w.EndObject();
    });
    return res;
}

} // namespace lexsrv
