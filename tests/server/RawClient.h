#pragma once
// A bare TCP client for what an ordinary HTTP client will not send: hostile framing, floods, slow and
// pipelined requests, and requests from other loopback addresses (127.0.0.2, …).
#include <chrono>
#include <map>
#include <string>

namespace lexsrv::test {

struct RawAnswer {
    int status = 0;
    std::map<std::string, std::string> headers; // lower-case names
    std::string body;
    /// The header's value, or "".
    std::string header(const std::string& lowerName) const;
};

class RawClient {
public:
    /// Connects to 127.0.0.1:port from `source` (any loopback address; empty: the system's choice).
    explicit RawClient(int port, const std::string& source = {});
    ~RawClient();
    bool connected() const { return m_fd >= 0; }
    /// Sends every byte; false once the server has closed or reset the connection.
    bool send(const std::string& bytes);
    /// Reads one answer (its body by Content-Length); status 0 when none came within the wait.
    RawAnswer read(std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
    /// True when the server closes the connection within the wait (after any answer bytes still queued).
    bool closedWithin(std::chrono::milliseconds wait);
    /// One request with a JSON body (or none) and its answer.
    RawAnswer request(const std::string& method, const std::string& path, const std::string& body = {},
                      const std::string& extraHeaders = {});

private:
    bool fill(std::chrono::steady_clock::time_point deadline);
    int m_fd = -1;
    std::string m_pending;
};

/// Forgets a process's peak resident memory, so VmHWM counts from now; false when the system does not let it.
bool resetPeakResident(int pid);
/// The baseline to measure a process's growth from: its resident size once its peak is forgotten, else its peak.
long residentBaselineKiB(int pid);
/// Resident and peak resident memory of a process, in KiB (VmRSS, VmHWM); 0 when unknown.
long residentKiB(int pid, bool peak);

} // namespace lexsrv::test
