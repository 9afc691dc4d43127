#include "PublicText.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <cstring>
#include <vector>

namespace lexsrv {

namespace {

// Characters that draw nothing yet are letters or marks by category, a favourite for names that look empty or
// like someone else's.
constexpr std::array<UChar32, 7> kBlankLetters = {0x034F, 0x115F, 0x1160, 0x17B4, 0x17B5, 0x3164, 0xFFA0};

bool refused(UChar32 c) {
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR: // bidirectional overrides and isolates, zero-width spaces and joiners, BOM
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE: return true;
    default: break;
    }
    for (UChar32 blank : kBlankLetters)
        if (c == blank) return true;
    return false;
}

std::optional<std::u16string> toUtf16(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return out;
}

std::optional<std::string> toUtf8(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::string out(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return out;
}

std::optional<std::u16string> nfc(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) return std::nullopt;
    // NFC grows a text by at most a factor of three.
    std::u16string out(text.size() * 3 + 1, u'\0');
    const int32_t length = unorm2_normalize(normalizer, text.data(), static_cast<int32_t>(text.size()), out.data(),
                                            static_cast<int32_t>(out.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

bool hostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool nonPublicV4(std::uint32_t a) {
    const auto in = [a](std::uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
    return in(0x00000000, 8) || in(0x0A000000, 8) || in(0x64400000, 10) || in(0x7F000000, 8) ||
           in(0xA9FE0000, 16) || in(0xAC100000, 12) || in(0xC0000000, 24) || in(0xC0A80000, 16) ||
           in(0xC6120000, 15) || a >= 0xE0000000;
}

bool nonPublicV6(const in6_addr& a) {
    const unsigned char* b = a.s6_addr;
    static const unsigned char zero[16] = {};
    if (std::memcmp(b, zero, 15) == 0 && (b[15] == 0 || b[15] == 1)) return true; // :: and ::1
    if ((b[0] & 0xfe) == 0xfc || b[0] == 0xff) return true;                        // unique local, multicast
    if (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) return true;                        // link-local
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(b, mapped, 12) == 0 || std::memcmp(b, zero, 12) == 0)
        return nonPublicV4(static_cast<std::uint32_t>(b[12]) << 24 | static_cast<std::uint32_t>(b[13]) << 16 |
                           static_cast<std::uint32_t>(b[14]) << 8 | b[15]);
    return false;
}

} // namespace

std::optional<std::string> PublicText::name(const std::string& text, std::size_t maxBytes) {
    auto wide = toUtf16(text);
    if (!wide) return std::nullopt;
    auto composed = nfc(*wide);
    if (!composed) return std::nullopt;
    bool visible = false;
    UChar32 previous = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(composed->size());) {
        UChar32 c;
        U16_NEXT(composed->data(), i, static_cast<int32_t>(composed->size()), c);
        // The joiners are how Indic scripts ask for a conjunct's other form, and then follow a virama; anywhere
        // else they only hide a difference (as host names rule too).
        const bool joinsAConjunct = (c == 0x200C || c == 0x200D) && u_getCombiningClass(previous) == 9;
        if (refused(c) && !joinsAConjunct) return std::nullopt;
        visible = visible || !u_isUWhiteSpace(c);
        previous = c;
    }
    auto out = toUtf8(*composed);
    if (!out || !visible || out->size() > maxBytes) return std::nullopt;
    return out;
}

bool PublicText::nonPublicAddress(const std::string& host) {
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return nonPublicV6(v6);
    in_addr v4{};
    // inet_aton reads the forms an HTTP client also takes: 127.1, 0x7f000001, 2130706433, 0177.0.0.1.
    if (inet_aton(host.c_str(), &v4) != 0) return nonPublicV4(ntohl(v4.s_addr));
    return false;
}

bool PublicText::profileUrl(const std::string& url, bool privateHosts) {
    if (url.empty()) return true;
    std::size_t at;
    if (url.rfind("https://", 0) == 0) at = 8;
    else if (url.rfind("http://", 0) == 0) at = 7;
    else return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '\\') return false;
    const std::size_t end = url.find_first_of("/?#", at);
    const std::string authority = url.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Credentials in the address only serve to disguise its host.
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    std::string host = authority, port;
    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos) return false;
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        in6_addr v6{};
        if (inet_pton(AF_INET6, host.c_str(), &v6) != 1) return false;
    } else {
        const std::size_t colon = host.find(':');
        if (colon != std::string::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty() || host.front() == '.' || host.find("..") != std::string::npos) return false;
        for (char c : host)
            if (!hostNameChar(c)) return false;
        std::string lower = host;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (lower.back() == '.') lower.pop_back();
        // A name of one label, or one the local network answers, names no public host.
        if (!privateHosts && lower.find('.') == std::string::npos && inet_addr(lower.c_str()) == INADDR_NONE)
            return false;
        if (!privateHosts && (lower == "localhost" || endsWith(lower, ".localhost") || endsWith(lower, ".local") ||
            endsWith(lower, ".internal") || endsWith(lower, ".home.arpa")))
            return false;
        host = lower;
    }
    if (!port.empty()) {
        if (port.size() < 2 || port.size() > 6 || port[0] != ':') return false;
        long value = 0;
        for (std::size_t i = 1; i < port.size(); ++i) {
            if (port[i] < '0' || port[i] > '9') return false;
            value = value * 10 + (port[i] - '0');
        }
        if (value < 1 || value > 65535) return false;
    }
    return privateHosts || !nonPublicAddress(host);
}

} // namespace lexsrv
