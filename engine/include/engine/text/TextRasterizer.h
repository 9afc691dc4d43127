#pragma once

#include "engine/render/Image.h"
#include "engine/text/TextLayout.h"

#include <cstdint>

namespace engine {

/// Paints a text layout into an RGBA image: the outline first, the fill over it.
class TextRasterizer {
public:
    /// Colour of the text or its outline, straight alpha.
    struct Rgba {
        uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    /// The painted text; the layout box starts `padding` pixels in from the image's top-left corner.
    struct Result {
        Image image;
        int padding = 0;
    };

    /// Paints the layout at `size` pixels; `embolden` thickens faces that are not bold of their own; outline 0 = none.
    static Result render(const TextLayout& layout, float size, bool embolden, Rgba fill, Rgba outline,
                         float outlineWidth);
};

} // namespace engine
