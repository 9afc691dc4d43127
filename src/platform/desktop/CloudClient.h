#pragma once

#include "platform/desktop/CloudSession.h"

#include "engine/net/HttpRequest.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// JSON over HTTP with the cloud server named by the "cloud_url" setting, through the engine's HTTP client:
/// bounded retries with doubling waits, answers on the main thread, the session's bearer token on every call
/// that wants it. Nothing here blocks: a server that is down or slow only means a late answer or none.
class CloudClient {
public:
    /// What came back: the HTTP status (0 when no answer arrived) and the body.
    struct Reply {
        long status = 0;
        std::string body;
        /// Returns true for a 2xx status.
        bool ok() const { return status >= 200 && status < 300; }
    };
    using Handler = std::function<void(const Reply&)>;
    using Method = engine::HttpRequest::Type;

    /// Tries after the first one, for answers that mean "later" or no answer at all.
    static constexpr int kRetries = 2;
    /// Largest answer accepted; every answer of the server is far smaller.
    static constexpr size_t kMaxReplyBytes = 1u << 20;

    /// A client of the server at `baseUrl` (no client when it is not an http or https address) keeping its
    /// session in the file `sessionPath`.
    CloudClient(const std::string& baseUrl, const std::string& sessionPath);
    ~CloudClient();
    CloudClient(const CloudClient&) = delete;
    CloudClient& operator=(const CloudClient&) = delete;

    /// Returns `url` without its trailing slashes when it is an http or https address, else empty.
    static std::string normaliseBaseUrl(const std::string& url);
    /// One member of a request body: a name and a text or a number.
    using Field = std::pair<const char*, std::variant<std::string, int>>;
    /// Returns the JSON object of `fields`, in order.
    static std::string toJson(const std::vector<Field>& fields);
    /// Returns a fresh random key (32 hex digits) that names one request across its retries.
    static std::string newRequestKey();

    /// Returns true when a server address is set.
    bool isConfigured() const { return !m_baseUrl.empty(); }
    /// Returns the server address in use.
    const std::string& getBaseUrl() const { return m_baseUrl; }
    /// Returns the signed-in session.
    CloudSession& getSession() { return m_session; }
    /// Returns the signed-in session.
    const CloudSession& getSession() const { return m_session; }

    /// Sends `body` (JSON, may be empty) to `path` with `method`; `handler` runs on the main thread with the
    /// reply, unless the client is gone by then. With `authorised`, the session's token goes along (when held);
    /// a 401 answer to it forgets the session.
    void send(Method method, const std::string& path, const std::string& body, Handler handler,
              bool authorised = true);

    /// Sets the time allowed to connect and for a whole transfer, in milliseconds.
    void setTimeouts(long connectMs, long totalMs);
    /// Sets the wait before the first retry, in milliseconds.
    void setRetryDelayMs(long ms) { m_retryDelayMs = ms; }

private:
    std::string m_baseUrl;
    CloudSession m_session;
    long m_connectTimeoutMs = 5000;
    long m_timeoutMs = 15000;
    long m_retryDelayMs = 500;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
