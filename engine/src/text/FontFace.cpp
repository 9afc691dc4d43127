/*
 * Opens one scalable font file in both FreeType, for glyph outlines, and HarfBuzz, for character
 * lookup and metrics, and keeps the two at one pixel size. That size is shared state: whoever uses
 * the face sets it before reading metrics or loading glyphs.
 */
#include "engine/text/FontFace.h"

#include "text/FreeTypeLibrary.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<FontFace> FontFace::open(const std::string& path) {
    FT_Library library = freeTypeLibrary();
    if (!library) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0 || !face) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        FT_Done_Face(face);
        return nullptr;
    }
    hb_face_t* hbFace = hb_face_create(blob, 0);
    // HarfBuzz objects are reference counted: the face holds the blob and the font holds the face.
    // Dropping the local references leaves m_hbFont as the single handle to release.
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    std::unique_ptr<FontFace> result(new FontFace());
    result->m_path = path;
    result->m_ftFace = face;
    result->m_hbFont = font;
    result->m_bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    result->setPixelSize(16.0f);
    return result;
}

FontFace::~FontFace() {
    if (m_hbFont) hb_font_destroy(m_hbFont);
    if (m_ftFace) FT_Done_Face(m_ftFace);
}

bool FontFace::hasGlyph(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's "missing" glyph, so it counts as not found.
    return hb_font_get_nominal_glyph(m_hbFont, codepoint, &glyph) && glyph != 0;
}

void FontFace::setPixelSize(float size) {
    if (size == m_size) return;
    m_size = size;
    // Both libraries get 26.6 fixed point, so 16 px becomes 1024. At 72 dpi a point equals a
    // pixel.
    const int scaled = static_cast<int>(std::lround(size * 64.0f));
    hb_font_set_scale(m_hbFont, scaled, scaled);
    FT_Set_Char_Size(m_ftFace, 0, scaled, 72, 72);
}

// A face whose letters reach past its typographic box (Lohit Odia's stacked conjuncts) says how far in its
// clipping (Windows) metrics; a line makes room for whichever is larger, so no ink falls outside it.
float FontFace::getAscender() const {
    hb_font_extents_t extents{};
    hb_font_get_h_extents(m_hbFont, &extents);
    hb_position_t clipping = 0;
    hb_ot_metrics_get_position(m_hbFont, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_ASCENT, &clipping);
    return static_cast<float>(std::max(extents.ascender, clipping)) / 64.0f;
}

float FontFace::getDescender() const {
    hb_font_extents_t extents{};
    hb_font_get_h_extents(m_hbFont, &extents);
    hb_position_t clipping = 0;
    hb_ot_metrics_get_position(m_hbFont, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_DESCENT, &clipping);
    // The typographic descender is negative below the baseline, so it is negated to compare with
    // the clipping value: -256 against 320 gives 5 px.
    return static_cast<float>(std::max(-extents.descender, clipping)) / 64.0f;
}

} // namespace engine
