#include "CloudTestServer.h"

#include <httplib.h>

CloudTestServer::CloudTestServer() : m_server(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        Request request{in.method, in.path, {}, in.body, in.get_header_value("Authorization"),
                        in.get_header_value("Content-Type")};
        const size_t query = in.target.find('?');
        if (query != std::string::npos) request.query = in.target.substr(query + 1);
        Route route;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
            const auto found = m_routes.find(in.method + " " + in.path);
            if (found != m_routes.end()) route = found->second;
        }
        Answer answer = route ? route(request) : Answer{404, R"({"error":"not_found","message":"no route"})", {}};
        out.status = answer.status;
        for (const auto& [name, value] : answer.headers) out.set_header(name, value);
        out.set_content(answer.body, "application/json");
    };
    m_server->Get(".*", handle);
    m_server->Post(".*", handle);
    m_server->Put(".*", handle);
    m_server->Delete(".*", handle);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

CloudTestServer::~CloudTestServer() {
    // A stop before the accept loop runs would be lost and leave the thread waiting for ever.
    while (!m_server->is_running()) std::this_thread::yield();
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

void CloudTestServer::on(const std::string& methodAndPath, Route route) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[methodAndPath] = std::move(route);
}

void CloudTestServer::answer(const std::string& methodAndPath, int status, const std::string& body) {
    on(methodAndPath, [status, body](const Request&) { return Answer{status, body, {}}; });
}

std::string CloudTestServer::url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

std::vector<CloudTestServer::Request> CloudTestServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<CloudTestServer::Request> CloudTestServer::requestsTo(const std::string& methodAndPath) const {
    std::vector<Request> matching;
    for (const Request& request : requests()) {
        if (request.method + " " + request.path == methodAndPath) matching.push_back(request);
    }
    return matching;
}
