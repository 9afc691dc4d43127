#pragma once

#include "engine/storage/Preferences.h"

namespace lexavo_test {

/// Returns the short name of a stored preference type, as test dumps of the store print it.
inline const char* typeName(engine::Preferences::ValueType type) {
    switch (type) {
    case engine::Preferences::ValueType::Bool: return "bool";
    case engine::Preferences::ValueType::Int: return "int";
    case engine::Preferences::ValueType::String: return "string";
    case engine::Preferences::ValueType::Float: return "float";
    case engine::Preferences::ValueType::Double: return "double";
    }
    return "?";
}

} // namespace lexavo_test
