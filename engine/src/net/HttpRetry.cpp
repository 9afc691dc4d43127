/*
 * Judges one finished HTTP try: whether its status merits another, and how long to wait first.
 */
#include "net/HttpRetry.h"

#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

bool worthRetrying(const HttpResponse& response) {
    const long code = response.getResponseCode();
    return code == 0 || code == 429 || code == 502 || code == 503 || code == 504;
}

long retryWaitMs(long baseDelayMs, const HttpResponse& response, int attempt) {
    constexpr long kMaxWaitMs = 10000;
    long wait = baseDelayMs;
    for (int i = 1; i < attempt && wait < kMaxWaitMs; ++i)
        wait *= 2;
    const std::string after = response.getHeader("retry-after");
    // A Retry-After date is not all digits, so the doubled wait stands. Five digits or more go
    // straight to the cap, before multiplying could overflow.
    if (!after.empty() && std::all_of(after.begin(), after.end(), [](unsigned char c) { return std::isdigit(c); }))
        wait = after.size() > 4 ? kMaxWaitMs : std::atol(after.c_str()) * 1000;
    return std::min(wait, kMaxWaitMs);
}

} // namespace engine
