#include "Router.h"

#include "Reply.h"

namespace lexsrv {

namespace {
std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t at = path.empty() || path.front() != '/' ? 0 : 1;
    while (at <= path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        parts.push_back(path.substr(at, end - at));
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    return parts;
}
} // namespace

void Router::add(std::string method, const std::string& pattern, Handler handler) {
    Route route{std::move(method), {}, std::move(handler)};
    for (std::string_view part : split(pattern)) route.segments.emplace_back(part);
    m_routes.push_back(std::move(route));
}

bool Router::match(const Route& route, const std::vector<std::string_view>& parts, HttpRequest& request) {
    if (route.segments.size() != parts.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (route.segments[i] == "*" ? parts[i].empty() : route.segments[i] != parts[i]) return false;
    }
    request.matches.assign(1, request.path);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (route.segments[i] == "*") request.matches.emplace_back(parts[i]);
    return true;
}

HttpResponse Router::handle(HttpRequest& request) const {
    const auto parts = split(request.path);
    bool otherMethod = false;
    for (const Route& route : m_routes) {
        if (!match(route, parts, request)) continue;
        if (route.method == request.method) return route.handler(request);
        otherMethod = true;
    }
    if (otherMethod) return Reply::error(405, "method_not_allowed", "this path takes another method");
    if (m_fallback && request.method == "GET") return m_fallback(request);
    return Reply::error(404, "not_found", "no such resource");
}

} // namespace lexsrv
