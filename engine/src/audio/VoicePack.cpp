#include "audio/VoicePack.h"

#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

constexpr size_t kMaxPathBytes = 200;
constexpr size_t kMaxFiles = 64;

// A path of plain names below the folder: no absolute path, no "..", no empty or hidden step.
bool plainPath(const std::string& path) {
    if (path.empty() || path.size() > kMaxPathBytes || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end == start || path[start] == '.') return false;
        for (size_t i = start; i < end; ++i) {
            const char c = path[i];
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.'))
                return false;
        }
        start = end + 1;
    }
    return true;
}

bool readLine(const std::string& pack, size_t& pos, std::string& line) {
    const size_t end = pack.find('\n', pos);
    if (end == std::string::npos) return false;
    line = pack.substr(pos, end - pos);
    pos = end + 1;
    return true;
}

bool readSize(const std::string& text, size_t& size) {
    if (text.empty() || text.size() > 10) return false;
    size = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        size = size * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

} // namespace

bool parseVoicePack(const std::string& pack, std::vector<VoicePackFile>& files) {
    std::vector<VoicePackFile> out;
    size_t pos = 0;
    while (pos < pack.size()) {
        VoicePackFile file;
        std::string sizeLine;
        size_t size = 0;
        if (out.size() >= kMaxFiles || !readLine(pack, pos, file.path) || !plainPath(file.path) ||
            !readLine(pack, pos, sizeLine) || !readSize(sizeLine, size) || size > pack.size() - pos)
            return false;
        file.bytes = pack.substr(pos, size);
        pos += size;
        out.push_back(std::move(file));
    }
    if (out.empty()) return false;
    files = std::move(out);
    return true;
}

bool installVoicePack(const std::string& pack, const std::string& root) {
    std::vector<VoicePackFile> files;
    if (!parseVoicePack(pack, files)) return false;
    for (const VoicePackFile& file : files) {
        const std::filesystem::path target = std::filesystem::path(root) / file.path;
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) return false;
        std::FILE* out = std::fopen(target.string().c_str(), "wb");
        if (!out) return false;
        const bool written = std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) == file.bytes.size();
        if (std::fclose(out) != 0 || !written) return false;
    }
    return true;
}

} // namespace engine
