#include "Cors.h"

#include <algorithm>

namespace lexsrv {

namespace {
constexpr const char* kMethods = "GET, POST, PUT, DELETE, OPTIONS";
} // namespace

bool Cors::listed(const std::string& origin) const {
    return !origin.empty() && std::find(m_origins.begin(), m_origins.end(), origin) != m_origins.end();
}

HttpResponse Cors::preflight(const HttpRequest& request) const {
    HttpResponse response;
    response.status = 204;
    response.setHeader("Allow", kMethods);
    response.addVary("Origin");
    const std::string origin = request.header("Origin");
    if (!listed(origin)) return response;
    response.setHeader("Access-Control-Allow-Origin", origin);
    response.setHeader("Access-Control-Allow-Methods", kMethods);
    response.setHeader("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.setHeader("Access-Control-Max-Age", "600");
    return response;
}

void Cors::allow(const HttpRequest& request, HttpResponse& response) const {
    allow(request.header("Origin"), response);
}

void Cors::allow(const std::string& origin, HttpResponse& response) const {
    response.addVary("Origin");
    if (!listed(origin)) return;
    response.setHeader("Access-Control-Allow-Origin", origin);
    response.setHeader("Access-Control-Expose-Headers", "Retry-After");
}

} // namespace lexsrv
