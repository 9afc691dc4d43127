#include "HttpMessage.h"

#include <strings.h>

namespace lexsrv {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool decode(std::string_view text, bool plusIsSpace, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) return false;
            const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
            if (high < 0 || low < 0) return false;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(plusIsSpace && c == '+' ? ' ' : c);
        }
    }
    return true;
}
} // namespace

bool HttpRequest::setTarget(std::string_view target) {
    if (target.empty() || target.front() != '/') return false;
    const std::size_t mark = target.find('?');
    if (!decode(target.substr(0, mark), false, path)) return false;
    query.clear();
    if (mark == std::string_view::npos) return true;
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const std::size_t eq = pair.find('=');
        std::string name, value;
        if (!decode(pair.substr(0, eq), true, name)) return false;
        if (eq != std::string_view::npos && !decode(pair.substr(eq + 1), true, value)) return false;
        if (!name.empty()) query.emplace_back(std::move(name), std::move(value));
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return true;
}

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return {};
}

std::string HttpRequest::lastHeader(std::string_view name) const {
    for (auto it = headers.rbegin(); it != headers.rend(); ++it)
        if (sameName(it->first, name)) return it->second;
    return {};
}

bool HttpRequest::hasHeader(std::string_view name) const {
    for (const auto& entry : headers)
        if (sameName(entry.first, name)) return true;
    return false;
}

std::optional<std::string> HttpRequest::param(std::string_view name) const {
    for (const auto& [key, value] : query)
        if (key == name) return value;
    return std::nullopt;
}

void HttpResponse::setContent(std::string content, std::string type) {
    body = std::move(content);
    contentType = std::move(type);
}

void HttpResponse::setHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpResponse::addVary(const std::string& name) {
    // One Vary header listing every name, so a cache that reads only the first still sees them all.
    for (auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), "Vary") != 0) continue;
        if (value.find(name) == std::string::npos) value += ", " + name;
        return;
    }
    setHeader("Vary", name);
}

} // namespace lexsrv
