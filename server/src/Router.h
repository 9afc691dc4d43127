#pragma once
// The route table: a method and a path pattern ("/v1/users/*/languages", each `*` one non-empty segment) per
// handler, tried in the order added; a GET fallback for whatever no route takes. A route runs on the worker pool
// or, when it only reads and answers at once, right on the connection's I/O thread (no hand-over).
#include "HttpMessage.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lexsrv {

class Router {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    enum class Runs { Inline, Pooled };
    /// Adds a route; `*` segments land in the request's matches from index 1. GET routes run inline unless told.
    void add(std::string method, const std::string& pattern, Handler handler, std::optional<Runs> runs = {});
    /// True when the request's route must run on the worker pool (it writes, hashes or may wait long).
    bool pooled(const HttpRequest& request) const;
    /// Takes GET requests that match no route (the static files).
    void setFallback(Handler handler) { m_fallback = std::move(handler); }
    /// The answer of the route the request matches: 404 when no path matches, 405 when only the method differs.
    HttpResponse handle(HttpRequest& request) const;

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;
        Handler handler;
        Runs runs;
    };
    static bool matches(const Route& route, const std::vector<std::string_view>& parts);
    std::vector<Route> m_routes;
    Handler m_fallback;
};

} // namespace lexsrv
