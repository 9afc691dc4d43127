/*
 * Collects frame times in milliseconds and works out the slowest, the 99th percentile and a line
 * of text from them when asked.
 */
#include "engine/platform/FrameStats.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::add(double milliseconds) {
    m_samples.push_back(milliseconds);
}

double FrameStats::slowest() const {
    return m_samples.empty() ? 0.0 : *std::max_element(m_samples.begin(), m_samples.end());
}

double FrameStats::percentile99() const {
    if (m_samples.empty()) return 0.0;
    std::vector<double> sorted = m_samples;
    // Nearest rank, counted from 1: 150 samples give ceil(148.5) = 149, so index 148. nth_element
    // reorders what it works on, hence the copy.
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    const size_t index = std::max<size_t>(rank, 1) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

std::string FrameStats::summary(const char* name) const {
    return formatString("%s: %zu frames, slowest %.2f ms, 99th percentile %.2f ms", name, count(), slowest(),
                        percentile99());
}

} // namespace engine
