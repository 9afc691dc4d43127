/*
 * Renders glyphs to 8-bit coverage bitmaps and packs them into square pages for reuse. get()
 * answers from the cache, or else loads, thickens, strokes and renders the glyph, asks place() for
 * room and copies the pixels in. Since get() may call clear() when the pages run out, a pointer it
 * returned earlier should not be kept across later calls.
 */
#include "engine/text/GlyphAtlas.h"

#include "text/FreeTypeLibrary.h"

#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <cmath>
#include <cstring>

namespace engine {

GlyphAtlas& GlyphAtlas::getInstance() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::clear() {
    m_glyphs.clear();
    m_pages.clear();
    m_shelfX = m_shelfY = m_shelfHeight = 0;
}

bool GlyphAtlas::place(int width, int height, AtlasGlyph& out) {
    constexpr int kGap = 1;
    if (width + kGap > kPageSize || height + kGap > kPageSize) return false;
    // Glyphs fill a shelf from left to right, and a full shelf is closed at its tallest glyph.
    // Heights 10, 14 and 12 make it 15 high with the gap, so the next shelf starts 15 rows lower.
    if (m_pages.empty() || m_shelfX + width + kGap > kPageSize) {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    if (m_pages.empty() || m_shelfY + height + kGap > kPageSize) {
        if (static_cast<int>(m_pages.size()) == kMaxPages) return false;
        m_pages.emplace_back(static_cast<size_t>(kPageSize) * kPageSize, 0);
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    out.page = static_cast<int>(m_pages.size()) - 1;
    out.x = m_shelfX;
    out.y = m_shelfY;
    m_shelfX += width + kGap;
    m_shelfHeight = std::max(m_shelfHeight, height + kGap);
    return true;
}

const AtlasGlyph* GlyphAtlas::get(FontFace* face, uint32_t glyph, float size, bool embolden, float outline) {
    if (!face) return nullptr;
    // Sizes are keyed in 1/64 px, so sizes that round to the same step share one bitmap.
    const Key key{face, glyph, static_cast<int>(std::lround(size * 64)), embolden,
                  static_cast<int>(std::lround(outline * 64))};
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) return &found->second;
    // The face is shared between sizes, so it has to be set again before each load.
    face->setPixelSize(size);
    FT_Face ft = face->getFtFace();
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
    if (embolden && ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&ft->glyph->outline, static_cast<FT_Pos>(size * 64 / 24));
    FT_Glyph image = nullptr;
    if (FT_Get_Glyph(ft->glyph, &image) != 0) return nullptr;
    if (outline > 0.0f && image->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(freeTypeLibrary(), &stroker) == 0) {
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline * 64), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            // This replaces the glyph with a ring that reaches to both sides of its contour; the
            // filled letter is a separate atlas entry.
            FT_Glyph_Stroke(&image, stroker, 1);
            FT_Stroker_Done(stroker);
        }
    }
    if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(image);
        return nullptr;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(image);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    AtlasGlyph placed;
    placed.width = static_cast<int>(bitmap.width);
    placed.height = static_cast<int>(bitmap.rows);
    placed.left = bitmapGlyph->left;
    placed.top = bitmapGlyph->top;
    if (!place(placed.width, placed.height, placed)) {
        // A full atlas starts over; labels rasterise again from scratch on their next change.
        clear();
        if (!place(placed.width, placed.height, placed)) {
            FT_Done_Glyph(image);
            return nullptr;
        }
    }
    auto& page = m_pages[placed.page];
    for (int row = 0; row < placed.height; ++row) {
        // Rows are copied one by one because the bitmap's pitch can differ from its width.
        std::memcpy(&page[static_cast<size_t>(placed.y + row) * kPageSize + placed.x],
                    bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, placed.width);
    }
    FT_Done_Glyph(image);
    return &m_glyphs.emplace(key, placed).first->second;
}

} // namespace engine
