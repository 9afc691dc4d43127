#pragma once

#include <memory>
#include <string>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

/// One font file opened for both shaping (HarfBuzz) and rasterising (FreeType); sizes are set per use.
class FontFace {
public:
    /// Opens the font file; returns null when it is missing or not a font.
    static std::unique_ptr<FontFace> open(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Returns the file this face was opened from.
    const std::string& getPath() const { return m_path; }
    /// Returns true when the face has a glyph for the code point.
    bool hasGlyph(char32_t codepoint) const;
    /// Returns true when the face's own style is bold.
    bool isBold() const { return m_bold; }
    /// Sets the pixel size used by the next shaping and rasterising calls (no-op when unchanged).
    void setPixelSize(float size);
    /// Returns the current pixel size.
    float getPixelSize() const { return m_size; }
    /// Returns the ascender in pixels at the current size (positive, above the baseline).
    float getAscender() const;
    /// Returns the descender in pixels at the current size (positive, below the baseline).
    float getDescender() const;
    /// Returns the HarfBuzz font, scaled to the current size in 26.6 units.
    hb_font_t* getHbFont() const { return m_hbFont; }
    /// Returns the FreeType face, sized to the current size.
    FT_FaceRec_* getFtFace() const { return m_ftFace; }

private:
    FontFace() = default;

    std::string m_path;
    FT_FaceRec_* m_ftFace = nullptr;
    hb_font_t* m_hbFont = nullptr;
    float m_size = 0.0f;
    bool m_bold = false;
};

} // namespace engine
