#pragma once
// Reading and writing whole text files for the content tools.

#include <string>
#include <vector>

namespace levelgen {

/// The whole file, or empty when it cannot be read.
std::string readFile(const std::string& path);
/// Writes the text; false when the file cannot be written.
bool writeFile(const std::string& path, const std::string& text);
/// The whitespace-separated words of a file, skipping lines that start with "#".
std::vector<std::string> readWordList(const std::string& path);
/// The text as a JSON string literal.
std::string jsonString(const std::string& text);

}  // namespace levelgen
