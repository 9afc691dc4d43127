#pragma once
// Shared helpers of the content tests.

#include <ostream>
#include <string>

#include "ContentCheck.h"

namespace content {
/// Test output names a language by its game name.
inline void PrintTo(const Language& lang, std::ostream* os) { *os << lang.name; }
}  // namespace content

namespace content::test {

/// The text of a file under assets/.
inline std::string asset(const std::string& relative) { return readTextFile(std::string(LEXAVO_ASSET_DIR) + "/" + relative); }

/// The text of a file in the source tree.
inline std::string source(const std::string& relative) { return readTextFile(std::string(LEXAVO_SOURCE_DIR) + "/" + relative); }

/// True when one of the problems contains the given words.
inline bool mentions(const Problems& p, const std::string& words) {
    for (const std::string& s : p.items)
        if (s.find(words) != std::string::npos) return true;
    return false;
}

}  // namespace content::test

#include <functional>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace content::test {

/// Parses the JSON text, lets `change` edit it, and returns the edited text.
inline std::string edited(const std::string& json, const std::function<void(rapidjson::Document&)>& change) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    change(doc);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    doc.Accept(writer);
    return out.GetString();
}

/// A JSON string value that lives as long as the document's allocator.
inline rapidjson::Value text(const std::string& s, rapidjson::Document& doc) {
    return rapidjson::Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), doc.GetAllocator());
}

}  // namespace content::test
