#include "engine/base/NumberText.h"

#include <charconv>
#include <cmath>

namespace engine {

bool parseWholeNumber(std::string_view text, long long min, long long max, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < min || value > max) return false;
    out = value;
    return true;
}

bool parseDecimal(std::string_view text, double min, double max, double& out) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value) || value < min ||
        value > max)
        return false;
    out = value;
    return true;
}

} // namespace engine
