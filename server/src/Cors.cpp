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
    const std::string origin = request.header("Origin");
    if (!listed(origin)) return response;
    response.setHeader("Access-Control-Allow-Origin", origin);
    response.setHeader("Access-Control-Allow-Methods", kMethods);
    response.setHeader("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.setHeader("Access-Control-Max-Age", "600");
    response.setHeader("Vary", "Origin");
    return response;
}

void Cors::allow(const HttpRequest& request, HttpResponse& response) const {
    const std::string origin = request.header("Origin");
    if (!listed(origin)) return;
    response.setHeader("Access-Control-Allow-Origin", origin);
    response.setHeader("Access-Control-Expose-Headers", "Retry-After");
    response.setHeader("Vary", "Origin");
}

} // namespace lexsrv
