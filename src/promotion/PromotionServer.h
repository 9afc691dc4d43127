#pragma once

#include "engine/net/HttpRequest.h"

#include <string>

namespace engine {
class HttpResponse;
class Image;
class Ref;
} // namespace engine

/// Where the promotion feeds live and how they and their icons are fetched: one place for the server address,
/// the request limits and the checks that downloaded icons pass before anything shows or stores them.
class PromotionServer {
public:
    /// Folder of the game's feeds on the server.
    static constexpr const char* FEED_FOLDER = "games/lexavo/";
    /// Largest feed body accepted.
    static constexpr size_t kMaxFeedBytes = 256 * 1024;
    /// Largest icon body accepted.
    static constexpr size_t kMaxIconBytes = 2 * 1024 * 1024;
    /// Largest icon width or height accepted; icons are drawn about 100 points wide.
    static constexpr int kMaxIconSide = 1024;
    /// Default time allowed to connect, and for a whole transfer, in milliseconds.
    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kTimeoutMs = 15000;

    /// Replaces the time allowed to connect and for a whole transfer, in milliseconds.
    static void setTimeouts(long connectMs, long totalMs);

    /// Sets the server's base address; anything but an http or https address switches the feeds off.
    static void setBaseUrl(const std::string& url);
    /// Returns the base address, ending in "/", or empty when there is no server.
    static const std::string& getBaseUrl();
    /// Returns the address of a feed file of the game's folder, or empty when there is no server.
    static std::string feedUrl(const std::string& file);
    /// Returns `url` when it is an http or https address; "/path" is taken from the server's root and a relative
    /// one from the feed folder; anything else (other schemes, empty text) gives empty.
    static std::string resolve(const std::string& url);

    /// Sends a GET of `url` with the feed or icon limits; the callback is dropped once `owner` is gone. Returns
    /// false (and sends nothing) when the address is not fetchable.
    static bool get(const std::string& url, const std::string& tag, bool icon,
                    engine::HttpRequest::Callback callback, const engine::Ref* owner);
    /// Returns true when the response arrived whole with a 2xx status (`require200`: exactly 200).
    static bool succeeded(engine::HttpResponse* response, bool require200 = false);
    /// Returns the body as text.
    static std::string bodyText(engine::HttpResponse* response);
    /// Decodes an icon body into `image`; false for anything that is not a PNG or JPEG within the size limits.
    static bool decodeIcon(engine::HttpResponse* response, engine::Image& image);
    /// Saves `image` as a PNG file of that name in the writable directory; false when it could not.
    static bool saveIcon(const engine::Image& image, const std::string& fileName);
    /// Returns the full path of a file of the writable directory.
    static std::string writablePath(const std::string& fileName);
};
