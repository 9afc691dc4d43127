#include "platform/desktop/DesktopSettings.h"

#include <algorithm>
#include <cctype>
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

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::string start = text.substr(0, std::char_traits<char>::length(prefix));
    return std::equal(start.begin(), start.end(), prefix, prefix + start.size(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }) &&
           start.size() == std::char_traits<char>::length(prefix);
}

// An address with something after its scheme, and no spaces or control characters in it.
bool isAddress(const std::string& value, std::initializer_list<const char*> schemes) {
    if (std::any_of(value.begin(), value.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return false;
    return std::any_of(schemes.begin(), schemes.end(), [&](const char* scheme) {
        return startsWithNoCase(value, scheme) && value.size() > std::char_traits<char>::length(scheme);
    });
}

// What each key accepts; an empty value always means "off". Network addresses are web addresses only: the
// host fetches from them, and a file or script address has nothing to give it.
struct Rule {
    const char* key;
    const char* wants;
    bool (*accepts)(const std::string& value);
};

const Rule kRules[] = {
    {"store_url", "an http:// or https:// address",
     [](const std::string& v) {
         return isAddress(v, {"http://", "https://"});
     }},
    {"feedback_url", "an http://, https:// or mailto: address",
     [](const std::string& v) {
         return isAddress(v, {"http://", "https://", "mailto:"});
     }},
    {"share_url", "an http:// or https:// address",
     [](const std::string& v) {
         return isAddress(v, {"http://", "https://"});
     }},
    {"share_text", "text", [](const std::string&) { return true; }},
    {"cloud_url", "an http:// or https:// address",
     [](const std::string& v) {
         return isAddress(v, {"http://", "https://"});
     }},
    {"promotion_server", "an http:// or https:// address",
     [](const std::string& v) {
         return isAddress(v, {"http://", "https://"});
     }},
    {"no_ads", "true or false", [](const std::string& v) { return v == "true" || v == "false"; }},
    {"network", "auto, online or offline",
     [](const std::string& v) { return v == "auto" || v == "online" || v == "offline"; }},
};

// Text a person wrote: no NUL or other control bytes but tabs and line ends, and well-formed UTF-8.
bool isText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < ' ' && c != '\t' && c != '\n' && c != '\r') return false;
            ++i;
            continue;
        }
        size_t length = 0;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}
} // namespace

void DesktopSettings::accept(int line, const std::string& key, const std::string& value) {
    const auto rule = std::find_if(std::begin(kRules), std::end(kRules), [&](const Rule& r) { return key == r.key; });
    const std::string where = "line " + std::to_string(line) + ": ";
    if (rule == std::end(kRules)) {
        m_problems.push_back(where + "unknown setting \"" + key + "\" ignored");
    } else if (!value.empty() && !rule->accepts(value)) {
        m_problems.push_back(where + key + " = " + value + " ignored: " + key + " wants " + rule->wants);
    } else {
        // The later line wins, as in most such files; the earlier one is named so an edit in the wrong place shows.
        if (const int earlier = m_lines[key]) m_problems.push_back(where + key + " is set again; line " +
                                                                   std::to_string(earlier) + " is overridden");
        m_lines[key] = line;
        m_values[key] = value;
    }
}

DesktopSettings DesktopSettings::parse(const std::string& text) {
    DesktopSettings settings;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first key.
    const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
    std::istringstream lines(bom ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;
        const size_t equals = content.find('=');
        const std::string key = equals == std::string::npos ? "" : trim(content.substr(0, equals));
        if (key.empty()) {
            settings.m_problems.push_back("line " + std::to_string(number) + " is no \"key = value\" line; ignored");
            continue;
        }
        settings.accept(number, key, trim(content.substr(equals + 1)));
    }
    return settings;
}

DesktopSettings DesktopSettings::load(const std::string& path) {
    DesktopSettings unusable;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) {
        unusable.m_unusable = "it is not a file";
        return unusable;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        unusable.m_unusable = "it cannot be read";
        return unusable;
    }
    std::string text(static_cast<size_t>(MAX_SETTINGS_BYTES) + 1, '\0');
    file.read(text.data(), MAX_SETTINGS_BYTES + 1);
    if (file.gcount() > MAX_SETTINGS_BYTES) {
        unusable.m_unusable = "it is over " + std::to_string(MAX_SETTINGS_BYTES) + " bytes, too large for settings";
        return unusable;
    }
    text.resize(static_cast<size_t>(file.gcount()));
    if (!isText(text)) {
        unusable.m_unusable = "it is not a text file";
        return unusable;
    }
    return parse(text);
}

std::string DesktopSettings::get(const std::string& key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

void DesktopSettings::set(const std::string& key, const std::string& value) { m_values[key] = value; }
