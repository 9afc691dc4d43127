#pragma once

#include <string_view>

namespace engine {

/// Reads `text` as a whole decimal number from `min` to `max` into `out`; false (out unchanged) for anything else:
/// an empty text, a sign other than a leading "-", trailing characters, or a value out of range.
bool parseWholeNumber(std::string_view text, long long min, long long max, long long& out);
/// Reads `text` as a finite decimal number from `min` to `max` into `out`; false (out unchanged) for anything else,
/// "nan" and "inf" included.
bool parseDecimal(std::string_view text, double min, double max, double& out);

/// Reads the whole of `text` as a floating-point number as std::from_chars does ("inf" and "nan" included) into
/// `out`; false (out unchanged) for anything else.
bool readReal(std::string_view text, double& out);

} // namespace engine
