#include "platform/desktop/DesktopSettings.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// A settings file is a few lines; anything much larger is not one.
constexpr std::streamsize MAX_SETTINGS_BYTES = 64 * 1024;

std::string trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}
} // namespace

DesktopSettings DesktopSettings::parse(const std::string& text) {
    DesktopSettings settings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;
        const size_t equals = content.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = trim(content.substr(0, equals));
        if (key.empty()) continue;
        settings.m_values[key] = trim(content.substr(equals + 1));
    }
    return settings;
}

DesktopSettings DesktopSettings::load(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) {
        engine::log("settings: %s is not a file; using no settings", path.c_str());
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::log("settings: cannot read %s; using no settings", path.c_str());
        return {};
    }
    std::string text(static_cast<size_t>(MAX_SETTINGS_BYTES) + 1, '\0');
    file.read(text.data(), MAX_SETTINGS_BYTES + 1);
    if (file.gcount() > MAX_SETTINGS_BYTES) {
        engine::log("settings: %s is over %lld bytes, too large for a settings file; using no settings", path.c_str(),
                    static_cast<long long>(MAX_SETTINGS_BYTES));
        return {};
    }
    text.resize(static_cast<size_t>(file.gcount()));
    return parse(text);
}

std::string DesktopSettings::get(const std::string& key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

void DesktopSettings::set(const std::string& key, const std::string& value) { m_values[key] = value; }
