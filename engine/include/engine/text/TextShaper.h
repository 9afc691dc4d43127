#pragma once

#include "engine/text/FontLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// One glyph out of the shaper, in pixels at the size it was shaped at.
struct ShapedGlyph {
    FontFace* face = nullptr;
    uint32_t glyph = 0;
    uint32_t cluster = 0; ///< byte offset of the glyph's cluster in the whole text
    float advance = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f; ///< upwards, as HarfBuzz gives it
};

/// A stretch of text in one script, shaped with one face.
struct ScriptRun {
    size_t begin = 0;
    size_t end = 0;
    FontLibrary::Script script = FontLibrary::Script::Common;
};

/// Turns UTF-8 text into glyphs with HarfBuzz, switching to the bundled font of a script where the face lacks it.
class TextShaper {
public:
    /// Splits bytes [begin, end) of the text into script runs; shared characters join the run around them.
    static std::vector<ScriptRun> splitRuns(const std::string& text, size_t begin, size_t end);
    /// Shapes bytes [begin, end) at `size` pixels with `primary`, falling back per script run; bold picks bold
    /// fallbacks.
    static std::vector<ShapedGlyph> shape(const std::string& text, size_t begin, size_t end, FontFace* primary,
                                          float size, bool bold);
    /// Decodes one UTF-8 code point at `pos`, advancing it; malformed bytes give U+FFFD and advance by one.
    static char32_t decodeUtf8(const std::string& text, size_t& pos);
};

} // namespace engine
