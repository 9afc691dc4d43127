#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

/// One HTTP request to send through the HttpClient: method, URL, headers, body, tag, limits, retries and the
/// completion callback.
class HttpRequest : public Ref {
public:
    /// The request methods offered.
    enum class Type { GET, POST, PUT, DELETE };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    /// Creates a request with default limits (retained once by the caller, as with `new`).
    HttpRequest() = default;

    /// Sets the URL; only http and https are fetched.
    void setUrl(const std::string& url) { m_url = url; }
    /// Returns the URL.
    const std::string& getUrl() const { return m_url; }
    /// Sets the method.
    void setRequestType(Type type) { m_type = type; }
    /// Returns the method.
    Type getRequestType() const { return m_type; }
    /// Sets the header lines sent with the request ("Name: value" each).
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    /// Returns the header lines.
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    /// Sets the body sent with POST and PUT.
    void setRequestData(const char* data, size_t size) { m_body.assign(data, data + size); }
    /// Returns the body sent with POST and PUT.
    const std::string& getRequestData() const { return m_body; }
    /// Sets how often a failed transfer is tried again: no answer at all, 429, 502, 503 or 504 (0 = never).
    void setMaxRetries(int retries) { m_maxRetries = retries < 0 ? 0 : retries; }
    /// Returns how often a failed transfer is tried again.
    int getMaxRetries() const { return m_maxRetries; }
    /// Sets the wait before the first retry in milliseconds; it doubles with each further one.
    void setRetryDelayMs(long ms) { m_retryDelayMs = ms < 0 ? 0 : ms; }
    /// Returns the wait before the first retry in milliseconds.
    long getRetryDelayMs() const { return m_retryDelayMs; }
    /// Sets a caller's label that comes back with the response.
    void setTag(const std::string& tag) { m_tag = tag; }
    /// Returns the caller's label.
    const std::string& getTag() const { return m_tag; }
    /// Sets the function called on the main thread when the request has finished.
    void setResponseCallback(Callback callback) { m_callback = std::move(callback); }
    /// Returns the completion function.
    const Callback& getCallback() const { return m_callback; }
    /// Ties the request to an owner: once the owner is destroyed the callback is dropped.
    void setOwner(const Ref* owner) { m_ownerAlive = owner ? owner->aliveFlag() : nullptr; }
    /// Drops the callback so nothing is called when the request finishes.
    void detach() {
        m_callback = nullptr;
        m_detached = true;
    }
    /// Returns true when the callback may still run (not detached, owner alive or none given).
    bool isAttached() const { return !m_detached && (!m_ownerAlive || *m_ownerAlive); }
    /// Sets the time allowed to connect, in milliseconds.
    void setConnectTimeoutMs(long ms) { m_connectTimeoutMs = ms; }
    /// Returns the time allowed to connect, in milliseconds.
    long getConnectTimeoutMs() const { return m_connectTimeoutMs; }
    /// Sets the time allowed for the whole transfer, in milliseconds.
    void setTimeoutMs(long ms) { m_timeoutMs = ms; }
    /// Returns the time allowed for the whole transfer, in milliseconds.
    long getTimeoutMs() const { return m_timeoutMs; }
    /// Sets the largest body accepted, in bytes; a larger body fails the request.
    void setMaxBodyBytes(size_t bytes) { m_maxBodyBytes = bytes; }
    /// Returns the largest body accepted, in bytes.
    size_t getMaxBodyBytes() const { return m_maxBodyBytes; }

private:
    std::string m_url;
    std::string m_tag;
    std::vector<std::string> m_headers;
    std::string m_body;
    Type m_type = Type::GET;
    int m_maxRetries = 0;
    long m_retryDelayMs = 250;
    Callback m_callback;
    std::shared_ptr<const bool> m_ownerAlive;
    bool m_detached = false;
    long m_connectTimeoutMs = 10000;
    long m_timeoutMs = 30000;
    size_t m_maxBodyBytes = 8u << 20;
};

} // namespace engine
