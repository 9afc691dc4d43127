/*
 * Permutes a list of points by shuffling their indices, so the input stays untouched and each
 * entry appears exactly once in the result. Numbers come from the injected function when one is
 * set, otherwise from the system's random device.
 */
#include "gameplay/ShufflingClass.h"

#include <random>
#include <utility>

ShufflingClass* ShufflingClass::m_PtrShufflingClass = nullptr;

ShufflingClass* ShufflingClass::getInstance() {
    if (!m_PtrShufflingClass) m_PtrShufflingClass = new ShufflingClass();
    return m_PtrShufflingClass;
}

void ShufflingClass::setRandomSource(std::function<uint32_t()> source) {
    m_random = std::move(source);
}

std::vector<engine::Vec2> ShufflingClass::randomShuffle(const std::vector<engine::Vec2>& points) {
    static std::random_device device;
    const size_t n = points.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    auto draw = [&]() -> uint32_t { return m_random ? m_random() : device(); };
    // Five points take 25 swaps; with no points neither loop runs, so `% n` never divides by zero.
    for (size_t round = 0; round < n; ++round) {
        for (size_t step = 0; step < n; ++step) {
            const size_t a = draw() % n;
            const size_t b = draw() % n;
            std::swap(order[a], order[b]);
        }
    }
    std::vector<engine::Vec2> shuffled;
    shuffled.reserve(n);
    for (size_t index : order)
        shuffled.push_back(points[index]);
    return shuffled;
}
