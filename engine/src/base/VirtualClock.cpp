/*
 * Sums the time steps it is handed; a negative or NaN step counts as zero time, yet still as a
 * frame.
 */
#include "engine/base/VirtualClock.h"

namespace engine {

void VirtualClock::advance(double seconds) {
    m_lastDelta = seconds > 0.0 ? seconds : 0.0;
    m_now += m_lastDelta;
    ++m_frames;
}

void VirtualClock::reset() {
    m_now = 0.0;
    m_lastDelta = 0.0;
    m_frames = 0;
}

} // namespace engine
