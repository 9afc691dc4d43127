#pragma once

#include "engine/base/Types.h"

namespace engine {

/// Returns the part of an output of `output` pixels that shows a game of the `design` shape: as large as fits,
/// in whole pixels, in the middle (the rest are the bars beside or above it).
Rect letterbox(const Size& output, const Size& design);

} // namespace engine
