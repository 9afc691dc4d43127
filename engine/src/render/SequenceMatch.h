#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

/// Pairs equal items of an old and a new sequence in order (a greedy diff that looks a bounded way ahead at each
/// mismatch) and marks which items of each found a partner. Pairs never cross: every item before a pair in one
/// sequence is paired, if at all, with an item before it in the other.
void matchInOrder(size_t oldCount, size_t newCount, const std::function<bool(size_t, size_t)>& same,
                  std::vector<bool>& oldMatched, std::vector<bool>& newMatched);

} // namespace engine
