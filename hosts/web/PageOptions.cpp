/*
 * Turns a query string into command-line style arguments plus a few values of the page's own.
 * parsePageQuery() splits it at "&" and then at the first "=", and decode() resolves each half,
 * with hexValue() telling it which escapes are valid.
 */
#include "PageOptions.h"

#include "engine/base/NumberText.h"

#include <sstream>

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. A "%" without two hex digits after it is
            // kept as it stands.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
} // namespace

PageOptions parsePageQuery(const std::string& query) {
    PageOptions options;
    options.arguments.push_back("lexavo");
    std::stringstream parts(!query.empty() && query[0] == '?' ? query.substr(1) : query);
    std::string part;
    while (std::getline(parts, part, '&')) {
        if (part.empty()) continue;
        const size_t equals = part.find('=');
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays inside its key or
        // value. Without "=" the whole part is the key.
        const std::string key = decode(part.substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : decode(part.substr(equals + 1));
        if (key.empty()) continue;
        if (key == "password") {
            options.password = value;
        } else if (key == "cloud") {
            options.cloud = value;
        } else if (key == "speed") {
            long long speed = 0;
            // A value such as 17 leaves the speed at 1 and sets the error.
            if (engine::parseWholeNumber(value, 1, 16, speed)) options.speed = static_cast<int>(speed);
            else options.error = "speed wants a whole number from 1 to 16";
        } else {
            options.arguments.push_back("--" + key);
            if (!value.empty()) options.arguments.push_back(value);
        }
    }
    return options;
}
