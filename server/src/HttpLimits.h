#pragma once
// What one client may cost the HTTP layer.
#include <chrono>
#include <cstddef>

namespace lexsrv {

struct HttpLimits {
    /// The request line and headers together, and how many header lines.
    std::size_t headerBytes = 16 * 1024;
    std::size_t headerCount = 100;
    /// A body, after any transfer coding is taken off.
    std::size_t bodyBytes = 64 * 1024;
    /// From a request's first byte until it is read whole.
    std::chrono::milliseconds requestTime{10'000};
    /// An open connection with no request under way, and a client that stops taking an answer.
    std::chrono::milliseconds idleTime{30'000};
    /// Connections open at once; more are closed as they come.
    std::size_t maxConnections = 8192;
    /// Connections open at once from one client address (an IPv6 /64), so that one host cannot hold them all;
    /// behind a proxy every connection comes from it, and the proxy bounds its clients.
    std::size_t connectionsPerAddress = 512;
    int backlog = 1024;
};

} // namespace lexsrv
