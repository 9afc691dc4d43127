#pragma once

#include <rapidjson/document.h>

#include <string>

/// Parses JSON text that came from outside (assets, saved files, host answers) into `document`, iteratively so
/// that deep nesting cannot exhaust the stack; returns false when the text is not one well-formed JSON value.
inline bool parseJsonText(const std::string& text, rapidjson::Document& document) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    return !document.HasParseError();
}
