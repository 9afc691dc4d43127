#pragma once
// Cross-origin access for the browser build: only the origins given on the command line get the headers that
// let a page of theirs call the API; with none listed, no page of another origin can.
#include "HttpMessage.h"

#include <string>
#include <vector>

namespace lexsrv {

class Cors {
public:
    explicit Cors(std::vector<std::string> origins) : m_origins(std::move(origins)) {}
    /// The answer to an OPTIONS request: the preflight headers when its origin is listed.
    HttpResponse preflight(const HttpRequest& request) const;
    /// Adds the origin's permission to an answer when the request's origin is listed, and `Vary: Origin` always
    /// (the answer depends on it, so no cache may hand one origin's answer to another).
    void allow(const HttpRequest& request, HttpResponse& response) const;
    /// The same for an answer to a request with this Origin header (empty: none).
    void allow(const std::string& origin, HttpResponse& response) const;

private:
    bool listed(const std::string& origin) const;
    std::vector<std::string> m_origins;
};

} // namespace lexsrv
