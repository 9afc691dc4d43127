#include "StaticFiles.h"

#include "Reply.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <vector>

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
        {".webmanifest", "application/manifest+json"},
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

namespace {
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

long long modifiedSeconds(const std::filesystem::path& path) {
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(path, ec);
    if (ec) return 0;
    const auto system = std::chrono::file_clock::to_sys(stamp);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// Size and modification time name one version of a file; each coding of it is a representation of its own.
std::string entityTag(const std::filesystem::path& path, const std::string& coding) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    const auto stamp = std::filesystem::last_write_time(path, ec).time_since_epoch().count();
    std::ostringstream tag;
    tag << '"' << std::hex << size << '-' << stamp << (coding.empty() ? "" : "-" + coding) << '"';
    return tag.str();
}

bool tagListMatches(const std::string& list, const std::string& tag) {
    std::stringstream parts(list);
    std::string part;
    while (std::getline(parts, part, ',')) {
        part = trim(part);
        if (part.rfind("W/", 0) == 0) part = part.substr(2); // the weak comparison of RFC 9110
        if (part == "*" || part == tag) return true;
    }
    return false;
}

// Brotli first where the client takes it, as it is the smaller.
constexpr std::pair<const char*, const char*> kCodings[] = {{"br", ".br"}, {"gzip", ".gz"}};
} // namespace

bool StaticFiles::isContentHashed(const std::string& fileName) {
    // A dot-separated part of at least eight lower-case hex digits, before the extension.
    std::stringstream parts(fileName);
    std::string part;
    std::vector<std::string> pieces;
    while (std::getline(parts, part, '.')) pieces.push_back(part);
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        if (p.size() >= 8 && p.find_first_not_of("0123456789abcdef") == std::string::npos) return true;
    }
    return false;
}

bool StaticFiles::accepts(const std::string& acceptEncoding, const std::string& coding) {
    std::stringstream parts(acceptEncoding);
    std::string part;
    bool any = false, named = false, namedOk = false;
    while (std::getline(parts, part, ',')) {
        const size_t semi = part.find(';');
        const std::string name = lower(trim(part.substr(0, semi)));
        bool ok = true;
        if (semi != std::string::npos) {
            const std::string param = lower(trim(part.substr(semi + 1)));
            // q=0 (or 0.0, 0.000) refuses the coding; any other weight takes it.
            if (param.rfind("q=", 0) == 0) ok = param.substr(2).find_first_not_of("0.") != std::string::npos;
        }
        if (name == coding) named = true, namedOk = ok;
        else if (name == "*") any = ok;
    }
    return named ? namedOk : any;
}

std::string StaticFiles::httpDate(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[parts.tm_wday], parts.tm_mday,
                  kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

std::optional<long long> StaticFiles::parseHttpDate(const std::string& text) {
    static const std::string kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    char day[4] = {}, month[4] = {}, zone[4] = {};
    int mday = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    if (std::sscanf(text.c_str(), "%3s, %d %3s %d %d:%d:%d %3s%n", day, &mday, month, &year, &hour, &minute, &second,
                    zone, &used) != 8 ||
        static_cast<size_t>(used) != text.size() || std::string(zone) != "GMT")
        return std::nullopt;
    const size_t m = kMonths.find(month);
    if (m == std::string::npos || m % 3 != 0 || mday < 1 || mday > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = static_cast<int>(m / 3);
    parts.tm_mday = mday;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return static_cast<long long>(timegm(&parts));
}

HttpResponse StaticFiles::answer(const HttpRequest& request) const {
    // The folder's own address is its page, so a bare host:port opens the game.
    const std::string urlPath = request.path == "/" ? "/index.html" : request.path;
    auto path = resolve(urlPath);
    if (!path) return Reply::error(404, "not_found", "no such file");
    // A twin compressed when the folder was built goes out in place of the file, for clients that take it.
    std::filesystem::path sent = *path;
    std::string coding;
    const std::string acceptEncoding = request.header("Accept-Encoding");
    for (const auto& [name, suffix] : kCodings) {
        if (!accepts(acceptEncoding, name)) continue;
        if (auto twin = resolve(urlPath + suffix)) {
            sent = *twin;
            coding = name;
            break;
        }
    }
    HttpResponse response;
    // The bytes sent name the version: a twin made again changes its tag even where the file did not.
    const std::string tag = entityTag(sent, coding);
    const long long modified = modifiedSeconds(sent);
    response.setHeader("ETag", tag);
    response.setHeader("Last-Modified", httpDate(modified));
    response.addVary("Accept-Encoding");
    // Hashed names are new files when their content changes; the rest (page, manifest, worker) is asked again.
    response.setHeader("Cache-Control", isContentHashed(path->filename().string())
                                            ? "public, max-age=31536000, immutable"
                                            : "no-cache");
    const std::string ifNoneMatch = request.header("If-None-Match");
    bool unchanged = false;
    if (!ifNoneMatch.empty()) {
        unchanged = tagListMatches(ifNoneMatch, tag);
    } else if (auto since = parseHttpDate(request.header("If-Modified-Since"))) {
        unchanged = modified <= *since;
    }
    if (unchanged) {
        response.status = 304;
        return response;
    }
    response.contentType = contentType(*path);
    if (!coding.empty()) response.setHeader("Content-Encoding", coding);
    response.file = sent;
    return response;
}

void StaticFiles::install(Router& router) {
    router.setFallback([this](const HttpRequest& request) { return answer(request); });
}

} // namespace lexsrv
