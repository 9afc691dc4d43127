/*
 * Keeps the server address and time limits for the whole process and carries out the promotion's
 * requests under them. The base address must be set before feed addresses can be formed; until
 * then they come out empty, and an empty address is refused when sending. An icon's usual path is
 * to resolve its address, fetch it, decode the response into an image and save that image to the
 * writable directory.
 */
#include "promotion/PromotionServer.h"

#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"

namespace {
std::string& baseUrl() {
    static std::string url;
    return url;
}

long& connectTimeout() {
    static long ms = PromotionServer::kConnectTimeoutMs;
    return ms;
}

long& totalTimeout() {
    static long ms = PromotionServer::kTimeoutMs;
    return ms;
}

bool isWebAddress(const std::string& url) {
    if (url.size() > 2048) return false;
    for (const char c : url) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    }
    // A prefix test that is case-sensitive, so a scheme in capitals is refused.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
} // namespace

void PromotionServer::setBaseUrl(const std::string& url) {
    // A refused address also clears the one set before. The closing slash added below lets the
    // other methods join paths by plain concatenation.
    baseUrl() = isWebAddress(url) ? url : std::string();
    if (!baseUrl().empty() && baseUrl().back() != '/') baseUrl() += '/';
}

void PromotionServer::setTimeouts(long connectMs, long totalMs) {
    connectTimeout() = connectMs;
    totalTimeout() = totalMs;
}

const std::string& PromotionServer::getBaseUrl() { return baseUrl(); }

std::string PromotionServer::feedUrl(const std::string& file) {
    return baseUrl().empty() ? std::string() : baseUrl() + FEED_FOLDER + file;
}

std::string PromotionServer::resolve(const std::string& url) {
    if (isWebAddress(url)) return url;
    // A feed may name its icons relative to itself or to the server's root, so one folder of feeds works on any
    // server; other schemes and "//host" addresses are not ours to follow.
    if (url.empty() || baseUrl().empty() || url.find(':') != std::string::npos || url.rfind("//", 0) == 0) return {};
    // "/icons/a.png" becomes the base address plus "icons/a.png", while "icons/a.png" gets
    // "games/lexavo/" in between. The result is checked again, since joining can exceed the length
    // limit and the feed's text may contain spaces.
    const std::string joined = url[0] == '/' ? baseUrl() + url.substr(1) : feedUrl(url);
    return isWebAddress(joined) ? joined : std::string();
}

bool PromotionServer::get(const std::string& url, const std::string& tag, bool icon,
                          engine::HttpRequest::Callback callback, const engine::Ref* owner) {
    // On false the callback will not run, so a caller must not wait for it.
    if (!isWebAddress(url)) return false;
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setTag(tag);
    request->setConnectTimeoutMs(connectTimeout());
    request->setTimeoutMs(totalTimeout());
    request->setMaxBodyBytes(icon ? kMaxIconBytes : kMaxFeedBytes);
    request->setOwner(owner);
    request->setResponseCallback(std::move(callback));
    engine::HttpClient::getInstance()->send(request);
    // Gives up the reference that new created; the request must not be used here afterwards.
    request->release();
    return true;
}

bool PromotionServer::succeeded(engine::HttpResponse* response, bool require200) {
    if (!response || !response->isSucceed()) return false;
    return !require200 || response->getResponseCode() == 200;
}

std::string PromotionServer::bodyText(engine::HttpResponse* response) {
    if (!response) return {};
    const std::vector<char>& data = response->getData();
    return std::string(data.begin(), data.end());
}

bool PromotionServer::decodeIcon(engine::HttpResponse* response, engine::Image& image) {
    if (!succeeded(response)) return false;
    const std::vector<char>& data = response->getData();
    if (data.empty()) return false;
    if (!image.initWithImageData(reinterpret_cast<const unsigned char*>(data.data()), data.size())) return false;
    if (image.getWidth() > kMaxIconSide || image.getHeight() > kMaxIconSide) {
        // Clears the oversized picture, so a caller that ignores the result is not left holding
        // it. A side of 1024 passes, 1025 does not.
        image = engine::Image();
        return false;
    }
    return true;
}

bool PromotionServer::saveIcon(const engine::Image& image, const std::string& fileName) {
    // The image writer replaces the file whole, so a menu never reads half an icon.
    return !image.isEmpty() && image.saveToFile(writablePath(fileName));
}

std::string PromotionServer::writablePath(const std::string& fileName) {
    // No separator is inserted, so the writable path has to end in one.
    return engine::FileUtils::getInstance()->getWritablePath() + fileName;
}
