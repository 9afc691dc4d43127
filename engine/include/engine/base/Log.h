#pragma once

#include <string>

namespace engine {

/// Returns the printf-style formatting of `format` with its arguments as a string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes one printf-style line to the engine log (standard error), prefixed with "[engine] ".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
