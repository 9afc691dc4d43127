#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// Where a line may break in a paragraph, by the Unicode line-breaking rules (ICU), in every script.
class LineBreaks {
public:
    /// Returns the byte offsets in (begin, end) where a new line may start, ascending; after each space when
    /// the rules cannot be loaded.
    static std::vector<size_t> find(const std::string& text, size_t begin, size_t end);
};

} // namespace engine
