/*
 * Scales the design by the smaller of the two axis ratios: a 500x500 design on a 1000x500 output
 * gives a 500x500 frame at x 250.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect letterbox(const Size& output, const Size& design) {
    const float scale = std::min(output.width / design.width, output.height / design.height);
    const Size frame{std::max(1.0f, std::round(design.width * scale)), std::max(1.0f, std::round(design.height * scale))};
    return {std::floor((output.width - frame.width) / 2), std::floor((output.height - frame.height) / 2), frame.width,
            frame.height};
}

} // namespace engine
