#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;

/// What came back for one request: handed to the request's callback on the main thread.
class HttpResponse {
public:
    /// Creates the response of `request` (not retained: the client keeps the request alive until the callback).
    explicit HttpResponse(HttpRequest* request) : m_request(request) {}

    /// Returns the request this answers.
    HttpRequest* getHttpRequest() const { return m_request; }
    /// Returns true when the transfer completed with a 2xx status and a body within the size cap.
    bool isSucceed() const { return m_succeed; }
    /// Returns the HTTP status code, or 0 when no status was received.
    long getResponseCode() const { return m_responseCode; }
    /// Returns the body bytes received (empty on failure).
    std::vector<char>* getResponseData() { return &m_data; }
    /// Returns the body bytes received (empty on failure).
    const std::vector<char>& getData() const { return m_data; }
    /// Returns a short description of the failure, or empty on success.
    const std::string& getErrorBuffer() const { return m_error; }

    /// Returns the value of the response header `name` (lower case), or empty.
    std::string getHeader(const std::string& name) const {
        const auto found = m_headers.find(name);
        return found == m_headers.end() ? std::string() : found->second;
    }
    /// Returns how many times the transfer was tried.
    int getAttempts() const { return m_attempts; }
    /// Records the headers of the final answer, keyed by lower-case name (the client's worker calls this).
    void setHeaders(std::map<std::string, std::string> headers) { m_headers = std::move(headers); }
    /// Records how many times the transfer was tried (the client's worker calls this).
    void setAttempts(int attempts) { m_attempts = attempts; }

    /// Records the outcome (the client's worker calls this).
    void setResult(bool succeed, long code, std::vector<char> data, std::string error) {
        m_succeed = succeed;
        m_responseCode = code;
        m_data = std::move(data);
        m_error = std::move(error);
    }

private:
    HttpRequest* m_request;
    bool m_succeed = false;
    long m_responseCode = 0;
    std::vector<char> m_data;
    std::string m_error;
    std::map<std::string, std::string> m_headers;
    int m_attempts = 0;
};

} // namespace engine
