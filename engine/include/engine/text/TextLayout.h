#pragma once

#include "engine/text/TextShaper.h"

#include <string>
#include <vector>

namespace engine {

/// Horizontal placement of lines inside a label's box.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
/// Vertical placement of the text block inside a label's box.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// What a layout needs to know about the text's look.
struct TextStyle {
    FontFace* face = nullptr;
    float size = 12.0f;
    bool bold = false;
};

/// A glyph placed in the layout box: pen position on its baseline, y measured down from the box's top.
struct PlacedGlyph {
    FontFace* face = nullptr;
    uint32_t glyph = 0;
    uint32_t cluster = 0;
    float x = 0.0f;
    float baseline = 0.0f; ///< the glyph's own, with the shaper's vertical offset (marks sit above or below)
    int line = 0;          ///< the line it is on, from 0
};

/// Shaped, wrapped and aligned text: the glyphs and the size of the box they sit in.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;  ///< box width: the fixed width, or the widest line when unbounded
    float height = 0.0f; ///< box height: the fixed height, or all lines when unbounded
    float textWidth = 0.0f;
    float textHeight = 0.0f;
    int lineCount = 0;

    /// Lays out UTF-8 text; a box side of 0 means unbounded (no wrapping for width 0).
    static TextLayout build(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight,
                            TextHAlignment hAlign, TextVAlignment vAlign);
};

} // namespace engine
