#pragma once
// The route table: a method and a path pattern ("/v1/users/*/languages", each `*` one non-empty segment) per
// handler, tried in the order added; a GET fallback for whatever no route takes.
#include "HttpMessage.h"

#include <functional>
#include <string>
#include <vector>

namespace lexsrv {

class Router {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    /// Adds a route; `*` segments land in the request's matches from index 1.
    void add(std::string method, const std::string& pattern, Handler handler);
    /// Takes GET requests that match no route (the static files).
    void setFallback(Handler handler) { m_fallback = std::move(handler); }
    /// The answer of the route the request matches: 404 when no path matches, 405 when only the method differs.
    HttpResponse handle(HttpRequest& request) const;

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;
        Handler handler;
    };
    static bool match(const Route& route, const std::vector<std::string_view>& parts, HttpRequest& request);
    std::vector<Route> m_routes;
    Handler m_fallback;
};

} // namespace lexsrv
