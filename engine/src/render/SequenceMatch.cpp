#include "render/SequenceMatch.h"

namespace engine {

namespace {
// How far past a mismatch a resumed run is looked for: enough for a tile's few draws appearing or going.
constexpr size_t kLookAhead = 48;
} // namespace

void matchInOrder(size_t oldCount, size_t newCount, const std::function<bool(size_t, size_t)>& same,
                  std::vector<bool>& oldMatched, std::vector<bool>& newMatched) {
    oldMatched.assign(oldCount, false);
    newMatched.assign(newCount, false);
    size_t i = 0, j = 0;
    while (i < oldCount && j < newCount) {
        if (same(i, j)) {
            oldMatched[i++] = newMatched[j++] = true;
            continue;
        }
        // The nearest place where both go on alike: skip `a` old items and `b` new ones, fewest skips first.
        bool found = false;
        for (size_t skipped = 1; skipped <= kLookAhead && !found; ++skipped) {
            for (size_t a = 0; a <= skipped; ++a) {
                const size_t b = skipped - a;
                if (i + a >= oldCount || j + b >= newCount || !same(i + a, j + b)) continue;
                i += a, j += b;
                found = true;
                break;
            }
        }
        if (!found) ++i, ++j; // both changed in place
    }
}

} // namespace engine
