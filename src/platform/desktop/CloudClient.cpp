#include "platform/desktop/CloudClient.h"

#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <random>

CloudClient::CloudClient(const std::string& baseUrl, const std::string& sessionPath)
    : m_baseUrl(normaliseBaseUrl(baseUrl)), m_session(sessionPath) {}

CloudClient::~CloudClient() { *m_alive = false; }

std::string CloudClient::normaliseBaseUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return {};
    for (const char c : url) {
        if (c <= ' ' || c > '~') return {}; // no spaces or control characters reach the request line
    }
    const size_t host = url.find("://") + 3;
    std::string base = url;
    while (base.size() > host && base.back() == '/') base.pop_back();
    return base.size() > host ? base : std::string();
}

void CloudClient::setTimeouts(long connectMs, long totalMs) {
    m_connectTimeoutMs = connectMs;
    m_timeoutMs = totalMs;
}

void CloudClient::send(Method method, const std::string& path, const std::string& body, Handler handler,
                       bool authorised) {
    if (!isConfigured()) return;
    auto* request = new engine::HttpRequest();
    request->setRequestType(method);
    request->setUrl(m_baseUrl + path);
    std::vector<std::string> headers = {"Accept: application/json"};
    // The server takes writes only as JSON, also those without a body.
    if (!body.empty() || method == Method::POST || method == Method::PUT)
        headers.emplace_back("Content-Type: application/json");
    const std::string token = authorised ? m_session.getToken() : std::string();
    if (!token.empty()) headers.push_back("Authorization: Bearer " + token);
    request->setHeaders(std::move(headers));
    request->setRequestData(body.data(), body.size());
    request->setConnectTimeoutMs(m_connectTimeoutMs);
    request->setTimeoutMs(m_timeoutMs);
    request->setMaxBodyBytes(kMaxReplyBytes);
    request->setMaxRetries(kRetries);
    request->setRetryDelayMs(m_retryDelayMs);
    std::weak_ptr<bool> alive = m_alive;
    request->setResponseCallback([this, alive, token, handler = std::move(handler)](engine::HttpClient*,
                                                                                     engine::HttpResponse* response) {
        const auto living = alive.lock();
        if (!living || !*living) return;
        Reply reply;
        reply.status = response->getResponseCode();
        // A token the server no longer knows (expired or revoked) is forgotten: the player is signed out rather
        // than silently not synced, and can sign in again.
        if (reply.status == 401 && !token.empty() && token == m_session.getToken()) m_session.clear();
        if (!handler) return;
        reply.body.assign(response->getData().begin(), response->getData().end());
        handler(reply);
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

std::string CloudClient::newRequestKey() {
    std::random_device random;
    static const char hex[] = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 32; ++i) key.push_back(hex[random() & 15]);
    return key;
}

std::string CloudClient::toJson(const std::vector<Field>& fields) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : fields) {
        writer.Key(name);
        if (const auto* text = std::get_if<std::string>(&value))
            writer.String(text->c_str(), static_cast<rapidjson::SizeType>(text->size()));
        else writer.Int(std::get<int>(value));
    }
    writer.EndObject();
    return buffer.GetString();
}
