#include "StaticFiles.h"

#include "Reply.h"

#include <sstream>

namespace lexsrv {

const char* StaticFiles::contentType(const std::filesystem::path& path) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"}, {".htm", "text/html; charset=utf-8"},
        {".js", "text/javascript"},           {".mjs", "text/javascript"},
        {".wasm", "application/wasm"},         {".json", "application/json"},
        {".css", "text/css"},                  {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},                 {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},               {".gif", "image/gif"},
        {".webp", "image/webp"},               {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},              {".ogg", "audio/ogg"},
        {".mp3", "audio/mpeg"},                {".wav", "audio/wav"},
        {".ttf", "font/ttf"},                  {".otf", "font/otf"},
        {".woff", "font/woff"},                {".woff2", "font/woff2"},
        {".xml", "application/xml"},           {".data", "application/octet-stream"},
    };
    std::string ext = path.extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& [known, type] : kTypes)
        if (ext == known) return type;
    return "application/octet-stream";
}

StaticFiles::StaticFiles(std::filesystem::path root) {
    std::error_code ec;
    m_root = std::filesystem::canonical(root, ec);
}

std::optional<std::filesystem::path> StaticFiles::resolve(const std::string& urlPath) const {
    if (m_root.empty() || urlPath.empty() || urlPath.front() != '/') return std::nullopt;
    std::filesystem::path relative;
    std::stringstream parts(urlPath.substr(1));
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        if (part == "." || part == ".." || part.find('\\') != std::string::npos ||
            part.find('\0') != std::string::npos)
            return std::nullopt;
        relative /= part;
    }
    if (relative.empty()) return std::nullopt;
    // Symbolic links are followed only when they stay inside the root.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::canonical(m_root / relative, ec);
    if (ec || !std::filesystem::is_regular_file(full, ec)) return std::nullopt;
    const std::string root = m_root.string() + "/";
    if (full.string().rfind(root, 0) != 0) return std::nullopt;
    return full;
}

void StaticFiles::install(Router& router) {
    router.setFallback([this](const HttpRequest& request) {
        auto path = resolve(request.path);
        if (!path) return Reply::error(404, "not_found", "no such file");
        HttpResponse response;
        response.contentType = contentType(*path);
        response.file = *path;
        return response;
    });
}

} // namespace lexsrv
