#pragma once
// Read-only files of one directory under their own paths; nothing outside it is ever reached.
#include "Router.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lexsrv {

class StaticFiles {
public:
    explicit StaticFiles(std::filesystem::path root);
    /// Serves GET requests that no API route took; files go out as they are read, whatever their size.
    void install(Router& router);
    /// The answer to a request for a file: the file (or its compressed twin), a 304 or a 404.
    HttpResponse answer(const HttpRequest& request) const;
    /// The Content-Type of a file, from its extension.
    static const char* contentType(const std::filesystem::path& path);
    /// The file under the root that a decoded URL path names, or nothing when it names none or leaves the root.
    std::optional<std::filesystem::path> resolve(const std::string& urlPath) const;
    /// True when a file name carries its content's hash ("lexavo.3f9a0c12.wasm"), so it never changes.
    static bool isContentHashed(const std::string& fileName);
    /// True when an Accept-Encoding header lets the answer be coded as `coding` ("gzip", "br").
    static bool accepts(const std::string& acceptEncoding, const std::string& coding);
    /// An HTTP date (RFC 9110's IMF-fixdate) of a moment in seconds since 1970.
    static std::string httpDate(long long seconds);
    /// The seconds since 1970 of an IMF-fixdate, or nothing when the text is none.
    static std::optional<long long> parseHttpDate(const std::string& text);

private:
    std::filesystem::path m_root;
};

} // namespace lexsrv
