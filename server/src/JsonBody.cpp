#include "JsonBody.h"

#include <limits>

namespace lexsrv {

bool JsonBody::validUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) length = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) length = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) length = 4, cp = c & 0x07;
        else return false;
        if (end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
        p += length;
    }
    return true;
}

namespace {
// rapidjson checks the raw bytes but turns a lone surrogate escape into bytes no UTF-8 text may hold.
bool allTextValid(const rapidjson::Value& value) {
    if (value.IsString()) return JsonBody::validUtf8({value.GetString(), value.GetStringLength()});
    if (value.IsArray()) {
        for (const auto& item : value.GetArray())
            if (!allTextValid(item)) return false;
    }
    if (value.IsObject()) {
        for (const auto& member : value.GetObject())
            if (!allTextValid(member.name) || !allTextValid(member.value)) return false;
    }
    return true;
}
} // namespace

int JsonBody::depthOf(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

std::optional<rapidjson::Document> JsonBody::parseObject(std::string_view text, bool* tooDeep) {
    if (tooDeep) *tooDeep = false;
    if (text.size() > kMaxBytes) return std::nullopt;
    // The depth is checked first so that rapidjson's recursive parser never sees a hostile nesting.
    if (depthOf(text) > kMaxDepth) {
        if (tooDeep) *tooDeep = true;
        return std::nullopt;
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !allTextValid(doc)) return std::nullopt;
    return doc;
}

std::optional<std::string> JsonBody::string(const rapidjson::Value& object, const char* key, std::size_t maxBytes) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString() || it->value.GetStringLength() > maxBytes)
        return std::nullopt;
    std::string value(it->value.GetString(), it->value.GetStringLength());
    // PostgreSQL's text cannot hold NUL, and no name or word needs one; both databases refuse it alike.
    if (value.find('\0') != std::string::npos) return std::nullopt;
    return value;
}

std::optional<std::int64_t> JsonBody::count(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsInt64()) return std::nullopt;
    const std::int64_t v = it->value.GetInt64();
    if (v < 0 || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return v;
}

} // namespace lexsrv
