#pragma once
// Small helpers shared by the content checks.

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace content {

/// Parses JSON text; returns false when it is not one valid JSON value.
bool parseJson(const std::string& text, rapidjson::Document& doc);

/// Splits a text at every comma (empty pieces kept).
std::vector<std::string> splitCommas(const std::string& text);

/// The pieces joined without separators.
std::string joinPieces(const std::vector<std::string>& pieces);

}  // namespace content
