#pragma once

#include <cstdint>

namespace engine {

/// The engine's notion of time: advanced only by frames, never read from the wall clock.
class VirtualClock {
public:
    /// Moves time forward by `seconds` (negative values are ignored) and counts one frame.
    void advance(double seconds);
    /// Returns the seconds elapsed since the clock was created or reset.
    double now() const { return m_now; }
    /// Returns the number of frames advanced.
    uint64_t frameCount() const { return m_frames; }
    /// Returns the length of the last frame.
    double lastDelta() const { return m_lastDelta; }
    /// Sets time and frame count back to zero.
    void reset();

private:
    double m_now = 0.0;
    double m_lastDelta = 0.0;
    uint64_t m_frames = 0;
};

} // namespace engine
