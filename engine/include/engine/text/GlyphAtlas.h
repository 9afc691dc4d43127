#pragma once

#include "engine/text/FontFace.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

/// Where one rasterised glyph sits in the atlas, and how it hangs from its pen position.
struct AtlasGlyph {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0; ///< pixels from the pen position to the bitmap's left edge
    int top = 0;  ///< pixels from the baseline up to the bitmap's top edge
};

/// Rasterises glyphs with FreeType once and packs their coverage into 8-bit pages, shelf by shelf.
class GlyphAtlas {
public:
    /// Side of one square page in pixels.
    static constexpr int kPageSize = 1024;
    /// Pages kept before the whole atlas is recycled.
    static constexpr int kMaxPages = 8;

    /// Returns the process-wide atlas.
    static GlyphAtlas& getInstance();

    /// Returns the glyph at the pixel size, emboldened when asked, or stroked `outline` pixels wide when > 0.
    const AtlasGlyph* get(FontFace* face, uint32_t glyph, float size, bool embolden, float outline);
    /// Returns the coverage bytes of a page (kPageSize x kPageSize).
    const uint8_t* pageData(int page) const { return m_pages[page].data(); }
    /// Returns how many pages are in use.
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    /// Drops every glyph and page.
    void clear();

private:
    GlyphAtlas() = default;
    bool place(int width, int height, AtlasGlyph& out);

    using Key = std::tuple<const FontFace*, uint32_t, int, bool, int>;
    std::map<Key, AtlasGlyph> m_glyphs;
    std::vector<std::vector<uint8_t>> m_pages;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
};

} // namespace engine
