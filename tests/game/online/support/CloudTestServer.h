#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

/// An HTTP server on 127.0.0.1 for the cloud client's tests. Each answer comes from a route set by the test
/// ("METHOD /path", the query left off); unknown routes answer 404. Every request is recorded.
class CloudTestServer {
public:
    /// What one request carried.
    struct Request {
        std::string method, path, query, body, authorization, contentType;
    };
    /// What to answer: status, body and extra headers.
    struct Answer {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
    };
    using Route = std::function<Answer(const Request&)>;

    CloudTestServer();
    ~CloudTestServer();

    /// Answers `methodAndPath` ("GET /v1/me") with `route`.
    void on(const std::string& methodAndPath, Route route);
    /// Answers `methodAndPath` always with `status` and `body`.
    void answer(const std::string& methodAndPath, int status, const std::string& body);
    /// Returns "http://127.0.0.1:<port>".
    std::string url() const;
    /// Returns the requests received so far.
    std::vector<Request> requests() const;
    /// Returns the requests received so far for `methodAndPath`.
    std::vector<Request> requestsTo(const std::string& methodAndPath) const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::vector<Request> m_requests;
};
