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
    /// The Content-Type of a file, from its extension.
    static const char* contentType(const std::filesystem::path& path);
    /// The file under the root that a decoded URL path names, or nothing when it names none or leaves the root.
    std::optional<std::filesystem::path> resolve(const std::string& urlPath) const;

private:
    std::filesystem::path m_root;
};

} // namespace lexsrv
