#pragma once
// Request bodies: parsed only when small, valid UTF-8 (escapes included: no lone surrogate) and shallow enough.
#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexsrv {

class JsonBody {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr int kMaxDepth = 32;

    /// The parsed object of a body, or nothing when it is not a JSON object or breaks a cap; `tooDeep` says why.
    static std::optional<rapidjson::Document> parseObject(std::string_view text, bool* tooDeep = nullptr);
    /// True when the bytes are well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
    static bool validUtf8(std::string_view text);
    /// The deepest nesting of arrays and objects in a JSON text, counted without parsing it.
    static int depthOf(std::string_view text);
    /// The string member `key`, when it is one of at most `maxBytes` without NUL characters.
    static std::optional<std::string> string(const rapidjson::Value& object, const char* key, std::size_t maxBytes);
    /// The integer member `key`, when it is one from 0 to 2^31 - 1.
    static std::optional<std::int64_t> count(const rapidjson::Value& object, const char* key);
};

} // namespace lexsrv
