#pragma once

namespace engine {

class HttpResponse;

/// Returns true for the answers worth another try: no answer at all, and the statuses that mean "later".
bool worthRetrying(const HttpResponse& response);
/// Returns the wait before retry `attempt` (from 1): doubling from `baseDelayMs`, or the server's Retry-After
/// seconds; never more than 10 s, so a shut-down or a headless exit is never held for long.
long retryWaitMs(long baseDelayMs, const HttpResponse& response, int attempt);

} // namespace engine
