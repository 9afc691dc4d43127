/*
 * Finds the handler for a request by comparing the pieces of its path with each route in the order
 * added. pooled() and handle() search in the same way, so the thread chosen by the first fits the
 * route run by the second. Routes and the fallback are plain members without a lock, so they have
 * to be set before requests are served from several threads.
 */
#include "Router.h"

#include "Reply.h"

namespace lexsrv {

namespace {
// Drops one leading slash and keeps empty pieces: "/a/b" gives a, b and "/a/" gives a and an empty
// piece, so the two do not match the same pattern. Both "" and "/" give one empty piece. The
// pieces are views into `path` and must not outlive it.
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

void Router::add(std::string method, const std::string& pattern, Handler handler, std::optional<Runs> runs) {
    // Has to come before the next line, which moves `method` away.
    const Runs where = runs.value_or(method == "GET" ? Runs::Inline : Runs::Pooled);
    Route route{std::move(method), {}, std::move(handler), where};
    for (std::string_view part : split(pattern)) route.segments.emplace_back(part);
    m_routes.push_back(std::move(route));
}

bool Router::matches(const Route& route, const std::vector<std::string_view>& parts) {
    if (route.segments.size() != parts.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (route.segments[i] == "*" ? parts[i].empty() : route.segments[i] != parts[i]) return false;
    }
    return true;
}

bool Router::pooled(const HttpRequest& request) const {
    const auto parts = split(request.path);
    for (const Route& route : m_routes)
        if (route.method == request.method && matches(route, parts)) return route.runs == Runs::Pooled;
    // Answers without a route, such as 404, 405 and the fallback, run inline.
    return false;
}

HttpResponse Router::handle(HttpRequest& request) const {
    const auto parts = split(request.path);
    bool otherMethod = false;
    for (const Route& route : m_routes) {
        if (!matches(route, parts)) continue;
        if (route.method != request.method) {
            // The search goes on, since a later route may have the same path with the right
            // method.
            otherMethod = true;
            continue;
        }
        request.matches.assign(1, request.path);
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (route.segments[i] == "*") request.matches.emplace_back(parts[i]);
        return route.handler(request);
    }
    // Comes before the fallback, so a GET on a path known only for other methods gets 405 and
    // never a file.
    if (otherMethod) return Reply::error(405, "method_not_allowed", "this path takes another method");
    if (m_fallback && request.method == "GET") return m_fallback(request);
    return Reply::error(404, "not_found", "no such resource");
}

} // namespace lexsrv
