#include "StaticFiles.h"

#include "Reply.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace lexsrv {

namespace {
constexpr std::uintmax_t kMaxFile = 16 * 1024 * 1024;

const char* contentType(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    return "application/octet-stream";
}
} // namespace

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

void StaticFiles::install(httplib::Server& server) {
    server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        auto path = resolve(req.path);
        std::error_code ec;
        if (!path || std::filesystem::file_size(*path, ec) > kMaxFile || ec)
            return Reply::error(res, 404, "not_found", "no such file");
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        if (!in) return Reply::error(res, 404, "not_found", "no such file");
        res.set_content(content.str(), contentType(*path));
    });
}

} // namespace lexsrv
