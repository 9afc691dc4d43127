/*
 * Paints a finished layout into an RGBA image, using glyph coverage from the atlas. The image is
 * larger than the layout by a padding on each side, which is returned so the caller can shift the
 * picture back into place. An outline is painted as a full pass before the fill.
 */
#include "engine/text/TextRasterizer.h"

#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Source-over of one colour with coverage onto straight-alpha RGBA.
void blend(uint8_t* dst, TextRasterizer::Rgba colour, unsigned coverage) {
    const unsigned srcA = colour.a * coverage / 255;
    if (srcA == 0) return;
    const unsigned dstA = dst[3];
    const unsigned outA = srcA + dstA * (255 - srcA) / 255;
    if (outA == 0) return;
    const uint8_t src[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        // Dividing by outA keeps the colour free of its alpha. On a clear pixel the source colour
        // comes out unchanged; black at alpha 128 over opaque white gives 127.
        dst[c] = static_cast<uint8_t>((src[c] * srcA + dst[c] * dstA * (255 - srcA) / 255) / outA);
    }
    dst[3] = static_cast<uint8_t>(outA);
}

void paintPass(Image& image, const TextLayout& layout, int padding, float size, bool embolden,
               TextRasterizer::Rgba colour, float outline) {
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    const int width = image.getWidth(), height = image.getHeight();
    uint8_t* pixels = image.getMutableData();
    for (const PlacedGlyph& placed : layout.glyphs) {
        // A face that is already bold is not thickened a second time.
        const bool thicken = embolden && !placed.face->isBold();
        const AtlasGlyph* glyph = atlas.get(placed.face, placed.glyph, size, thicken, outline);
        if (!glyph) continue;
        // The page is looked up anew for each glyph, because get() may have started the atlas
        // over.
        const uint8_t* page = atlas.pageData(glyph->page);
        const int originX = static_cast<int>(std::lround(placed.x)) + padding + glyph->left;
        // top counts upwards from the baseline: baseline 14, padding 4 and top 11 put the first
        // row at 7.
        const int originY = static_cast<int>(std::lround(placed.baseline)) + padding - glyph->top;
        for (int row = 0; row < glyph->height; ++row) {
            const int y = originY + row;
            if (y < 0 || y >= height) continue;
            const uint8_t* source = page + static_cast<size_t>(glyph->y + row) * GlyphAtlas::kPageSize + glyph->x;
            for (int col = 0; col < glyph->width; ++col) {
                const int x = originX + col;
                if (x < 0 || x >= width || source[col] == 0) continue;
                blend(pixels + (static_cast<size_t>(y) * width + x) * 4, colour, source[col]);
            }
        }
    }
}
} // namespace

TextRasterizer::Result TextRasterizer::render(const TextLayout& layout, float size, bool embolden, Rgba fill,
                                              Rgba outline, float outlineWidth) {
    Result result;
    // Room for ink that overhangs the advance box (italic tails, Indic vowel signs) and for the outline.
    result.padding = static_cast<int>(std::ceil(std::max(outlineWidth, 0.0f) + std::max(2.0f, size * 0.15f)));
    const int width = static_cast<int>(std::ceil(layout.width)) + 2 * result.padding;
    const int height = static_cast<int>(std::ceil(layout.height)) + 2 * result.padding;
    if (layout.width <= 0.0f || layout.height <= 0.0f || !result.image.initFilled(width, height, 0)) {
        // Label takes an empty image to mean that there is nothing to draw.
        result.image = Image();
        return result;
    }
    // The outline ring also reaches into the letter, so the fill has to come second to cover that
    // inner part.
    if (outlineWidth > 0.0f) paintPass(result.image, layout, result.padding, size, embolden, outline, outlineWidth);
    paintPass(result.image, layout, result.padding, size, embolden, fill, 0.0f);
    return result;
}

} // namespace engine
