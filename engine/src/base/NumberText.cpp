/*
 * Parses numbers strictly: the whole text must be the number, so "12abc" and " 5" fail. readReal
 * reads a double, parseDecimal adds a finite check and a range, and parseWholeNumber reads a long
 * long within a range; on failure out is left as it was.
 */
#include "engine/base/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cstdlib>
#endif

namespace engine {

bool readReal(std::string_view text, double& out) {
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point from_chars; strtod reads the same texts once the
    // forms from_chars refuses (spaces, a plus sign, hexadecimal) are refused first.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.' ||
                          text[0] == 'i' || text[0] == 'n'))
        return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    // strtod needs a closing NUL, which a string_view does not promise.
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
#else
    const char* end = text.data() + text.size();
    double value = 0;
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return false;
    out = value;
    return true;
#endif
}

bool parseWholeNumber(std::string_view text, long long min, long long max, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr short of end means leftover
    // text; a value too big for long long comes back as an error in ec.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < min || value > max) return false;
    out = value;
    return true;
}

bool parseDecimal(std::string_view text, double min, double max, double& out) {
    double value = 0;
    // NaN fails neither comparison, so isfinite has to refuse it before the range test.
    if (!readReal(text, value) || !std::isfinite(value) || value < min || value > max) return false;
    out = value;
    return true;
}

} // namespace engine
