#include "JsonBody.h"

#include <limits>

namespace lexsrv {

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
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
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
