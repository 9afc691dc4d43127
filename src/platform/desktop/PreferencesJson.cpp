/*
 * Streams the preference entries into a JSON object, using each entry's type to decide how its
 * stored text is parsed and written.
 */
#include "platform/desktop/PreferencesJson.h"

#include "engine/storage/Preferences.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdlib>

std::string dumpPreferencesJson() {
    using Type = engine::Preferences::ValueType;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& entry : engine::Preferences::getInstance()->entries()) {
        // The explicit length writes the key whole, even with a zero byte inside; string values
        // below do the same.
        writer.Key(entry.key.c_str(), static_cast<rapidjson::SizeType>(entry.key.size()));
        switch (entry.type) {
        // Only the exact text "true" gives true; anything else is written as false.
        case Type::Bool: writer.Bool(entry.text == "true"); break;
        // Text that does not start with a number becomes 0.
        case Type::Int: writer.Int64(std::strtoll(entry.text.c_str(), nullptr, 10)); break;
        case Type::Float:
        case Type::Double: {
            const double value = std::strtod(entry.text.c_str(), nullptr);
            // JSON has no infinities or NaN; such a value shows as null rather than breaking the document.
            if (std::isfinite(value)) {
                writer.Double(value);
            } else {
                writer.Null();
            }
            break;
        }
        case Type::String:
            writer.String(entry.text.c_str(), static_cast<rapidjson::SizeType>(entry.text.size()));
            break;
        }
    }
    writer.EndObject();
    return buffer.GetString();
}
