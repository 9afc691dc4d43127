#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

/// Shuffles the wheel's positions; a stateless singleton.
class ShufflingClass {
public:
    /// Returns the singleton, creating it on first use; it is never destroyed.
    static ShufflingClass* getInstance();

    /// Returns the same points in a random order (n rounds of n random transpositions).
    std::vector<engine::Vec2> randomShuffle(const std::vector<engine::Vec2>& points);
    /// Replaces the random source (tests and the demo; an empty function restores the system one).
    void setRandomSource(std::function<uint32_t()> source);

    static ShufflingClass* m_PtrShufflingClass;

private:
    ShufflingClass() = default;

    std::function<uint32_t()> m_random;
};
