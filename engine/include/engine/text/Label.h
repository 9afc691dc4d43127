#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

#include <string>

namespace engine {

/// The font settings of a TrueType label.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
};

/// A node showing shaped text: a TrueType font file or a named "system" face, with Noto fallback per script.
///
/// The content size is the measured text (or the fixed dimensions where given), in design units, and is known
/// without any window. Pixels are painted lazily at the frame's scale when the label is first drawn after a change.
class Label : public Node {
public:
    /// Returns a label in the font file at `fontSize`, laid out in `dimensions` (0 = measured), or null
    /// when the font cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    /// Returns a label in the TTF configuration (see createWithTTF), or null when the font cannot be opened.
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0.0f);
    /// Returns a label in the named face ("arial", "fonts/arial.ttf"); an unknown name uses the default face.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    /// Returns an empty label in the default face at size 12.
    static Label* create();

    /// Sets the text (UTF-8).
    void setString(const std::string& text);
    /// Returns the text.
    const std::string& getString() const { return m_text; }
    /// Sets the TrueType font file and size.
    bool setTTFConfig(const TTFConfig& config);
    /// Returns the TrueType font file and size.
    TTFConfig getTTFConfig() const { return {m_fontName, m_fontSize}; }
    /// Sets the font size of a system-font label.
    void setSystemFontSize(float size) { setFontSize(size); }
    /// Returns the font size.
    float getSystemFontSize() const { return m_fontSize; }
    /// Sets the face of a system-font label.
    void setSystemFontName(const std::string& font);
    /// Returns the face or font file name.
    const std::string& getSystemFontName() const { return m_fontName; }
    /// Sets the font size of either kind of label.
    void setFontSize(float size);
    /// Returns the font size.
    float getFontSize() const { return m_fontSize; }
    /// Makes the text bold: bold fallback fonts, and thickened strokes for faces that are not bold themselves.
    void enableBold() { setBold(true); }
    /// Turns bold on or off.
    void setBold(bool bold);
    /// Returns true when bold.
    bool isBold() const { return m_bold; }

    /// Sets the layout box; a side of 0 is measured from the text, and a width wraps lines.
    void setDimensions(float width, float height);
    /// Returns the layout box as given (0 = measured).
    Size getDimensions() const { return m_dimensions; }
    /// Sets the box width (wrapping) and keeps the height.
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    /// Sets the box height and keeps the width.
    void setHeight(float height) { setDimensions(m_dimensions.width, height); }
    /// Sets the wrapping width (same as the box width).
    void setMaxLineWidth(float width) { setWidth(width); }
    /// Sets the horizontal alignment of the lines.
    void setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, m_vAlign); }
    /// Sets both alignments.
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    /// Sets the horizontal alignment of the lines.
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, m_vAlign); }
    /// Sets the vertical alignment of the text block.
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(m_hAlign, vAlign); }
    /// Returns the horizontal alignment.
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    /// Returns the vertical alignment.
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    /// Sets the colour the letters are painted in (the node colour tints on top of it).
    void setTextColor(const Color4B& color);
    /// Returns the letters' colour as painted (high legibility may override the one set).
    Color4B getTextColor() const;
    /// Draws an outline of `width` units in `color` around the letters (width <= 0 removes it).
    void enableOutline(const Color4B& color, int width = 1);
    /// Removes outline and bold.
    void disableEffect();
    /// Returns the outline width as painted (0 = none).
    float getOutlineSize() const;
    /// Returns the outline colour as painted.
    Color4B getEffectColor() const;

    /// Paints every label as white letters on a black outline at least `outlineWidth` units, a tenth of the
    /// letter size and a pixel and a half on screen wide, whatever colours it was given: legible over any
    /// picture. Off again with `on` false; labels on show repaint on their next frame.
    static void setHighLegibility(bool on, float outlineWidth = 3.0f);
    /// Returns true while high legibility is on.
    static bool isHighLegibility();

    /// Returns the number of laid-out lines.
    int getStringNumLines() const { return m_layout.lineCount; }
    /// Returns the size the text itself takes, whatever the dimensions.
    Size getTextSize() const { return {m_layout.textWidth, m_layout.textHeight}; }
    /// Returns the layout in design units (glyph positions, for per-letter effects).
    const TextLayout& getLayout() const { return m_layout; }
    /// Returns the rectangle the painted letters (outline included) cover, in the label's own space; empty for
    /// a label without visible glyphs.
    Rect getInkRect() const;
    /// Returns true when a line starts where the line-breaking rules allow no break (a word cut across lines).
    bool cutsAWord() const;
    /// Returns the characters no face had, drawn as the empty box (.notdef), each once, in order of appearance.
    std::string getMissingCharacters() const;

    /// Paints the text when needed and draws it.
    void draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) override;

protected:
    Label();
    bool initWith(const std::string& text, const std::string& font, float size, const Size& dimensions,
                  TextHAlignment hAlign, TextVAlignment vAlign, bool requireFont);

private:
    void relayout();
    void repaint(float scale);

    std::string m_text;
    std::string m_fontName;
    FontFace* m_face = nullptr;
    float m_fontSize = 12.0f;
    bool m_bold = false;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::LEFT;
    TextVAlignment m_vAlign = TextVAlignment::TOP;
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_outlineColor = Color4B::BLACK;
    float m_outlineWidth = 0.0f;
    TextLayout m_layout;
    RefPtr<Texture> m_texture;
    float m_paintedScale = 0.0f;
    unsigned m_paintedStyle = 0;  // the legibility generation the texture was painted in
    int m_padding = 0;
    bool m_paintDirty = true;
};

} // namespace engine
