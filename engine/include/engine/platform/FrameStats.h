#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Wall-clock durations of presented frames, summarised as the slowest one and the 99th percentile.
class FrameStats {
public:
    /// Records one frame that took `milliseconds` of wall time.
    void add(double milliseconds);
    /// Returns how many frames were recorded.
    size_t count() const { return m_samples.size(); }
    /// Returns the slowest frame in milliseconds (0 when none was recorded).
    double slowest() const;
    /// Returns the frame time that 99 % of the frames stay at or under (nearest rank), in milliseconds.
    double percentile99() const;
    /// Returns the one-line summary printed on exit, starting with `name`.
    std::string summary(const char* name = "frame-stats") const;

private:
    std::vector<double> m_samples;
};

} // namespace engine
