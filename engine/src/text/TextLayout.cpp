#include "engine/text/TextLayout.h"

#include "text/LineBreaks.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

namespace {
struct Line {
    std::vector<ShapedGlyph> glyphs;
    float width = 0.0f;
};

bool isSpace(const std::string& text, uint32_t cluster) {
    return cluster < text.size() && text[cluster] == ' ';
}

float widthOf(const std::vector<ShapedGlyph>& glyphs, size_t begin, size_t end) {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i)
        width += glyphs[i].advance;
    return width;
}

// Greedy wrapping where the line-breaking rules allow (between words, in every script); a word wider than the
// box is split between clusters.
void wrapParagraph(const std::string& text, const std::vector<ShapedGlyph>& glyphs, size_t begin, size_t end,
                   float maxWidth, std::vector<Line>& lines) {
    const std::vector<size_t> breaks = maxWidth > 0.0f ? LineBreaks::find(text, begin, end) : std::vector<size_t>{};
    Line line;
    size_t i = 0, nextBreak = 0;
    const auto flush = [&] {
        while (!line.glyphs.empty() && isSpace(text, line.glyphs.back().cluster)) {
            line.width -= line.glyphs.back().advance;
            line.glyphs.pop_back();
        }
        lines.push_back(std::move(line));
        line = Line{};
    };
    while (i < glyphs.size()) {
        while (nextBreak < breaks.size() && breaks[nextBreak] <= glyphs[i].cluster)
            ++nextBreak;
        const size_t limit = nextBreak < breaks.size() ? breaks[nextBreak] : end;
        size_t segmentEnd = i;
        while (segmentEnd < glyphs.size() && glyphs[segmentEnd].cluster < limit)
            ++segmentEnd;
        if (segmentEnd == i) segmentEnd = i + 1;
        size_t wordEnd = segmentEnd; // spaces at the segment's end hang past the line
        while (wordEnd > i && isSpace(text, glyphs[wordEnd - 1].cluster))
            --wordEnd;
        const float wordWidth = widthOf(glyphs, i, wordEnd);
        if (maxWidth > 0.0f && !line.glyphs.empty() && line.width + wordWidth > maxWidth) flush();
        if (maxWidth > 0.0f && line.glyphs.empty() && wordWidth > maxWidth) {
            for (size_t g = i; g < wordEnd; ++g) {
                const bool clusterStart = g == i || glyphs[g].cluster != glyphs[g - 1].cluster;
                if (clusterStart && !line.glyphs.empty() && line.width + glyphs[g].advance > maxWidth) flush();
                line.glyphs.push_back(glyphs[g]);
                line.width += glyphs[g].advance;
            }
        } else {
            line.glyphs.insert(line.glyphs.end(), glyphs.begin() + i, glyphs.begin() + wordEnd);
            line.width += wordWidth;
        }
        line.glyphs.insert(line.glyphs.end(), glyphs.begin() + wordEnd, glyphs.begin() + segmentEnd);
        line.width += widthOf(glyphs, wordEnd, segmentEnd);
        i = segmentEnd;
    }
    flush();
}
} // namespace

TextLayout TextLayout::build(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight,
                             TextHAlignment hAlign, TextVAlignment vAlign) {
    TextLayout layout;
    std::vector<Line> lines;
    std::set<FontFace*> faces;
    if (style.face) faces.insert(style.face);
    size_t start = 0;
    while (style.face && start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        const auto glyphs = TextShaper::shape(text, start, stop, style.face, style.size, style.bold);
        for (const auto& glyph : glyphs)
            faces.insert(glyph.face);
        wrapParagraph(text, glyphs, start, stop, boxWidth, lines);
        start = stop + 1;
    }
    // One line pitch for the whole label, from every face it uses, so mixed scripts line up.
    float ascender = 0.0f, descender = 0.0f;
    for (FontFace* face : faces) {
        face->setPixelSize(style.size);
        ascender = std::max(ascender, face->getAscender());
        descender = std::max(descender, face->getDescender());
    }
    const float lineHeight = std::ceil(ascender + descender);
    for (const auto& line : lines)
        layout.textWidth = std::max(layout.textWidth, line.width);
    layout.lineCount = text.empty() ? 0 : static_cast<int>(lines.size());
    layout.textHeight = lineHeight * layout.lineCount;
    layout.textWidth = std::ceil(layout.textWidth);
    layout.width = boxWidth > 0.0f ? boxWidth : layout.textWidth;
    layout.height = boxHeight > 0.0f ? boxHeight : layout.textHeight;
    float top = 0.0f;
    if (vAlign == TextVAlignment::CENTER) top = (layout.height - layout.textHeight) / 2.0f;
    if (vAlign == TextVAlignment::BOTTOM) top = layout.height - layout.textHeight;
    for (int n = 0; n < layout.lineCount; ++n) {
        const Line& line = lines[n];
        float x = 0.0f;
        if (hAlign == TextHAlignment::CENTER) x = (layout.width - line.width) / 2.0f;
        if (hAlign == TextHAlignment::RIGHT) x = layout.width - line.width;
        const float baseline = top + n * lineHeight + ascender;
        for (const auto& glyph : line.glyphs) {
            layout.glyphs.push_back(
                {glyph.face, glyph.glyph, glyph.cluster, x + glyph.offsetX, baseline - glyph.offsetY, n});
            x += glyph.advance;
        }
    }
    return layout;
}

} // namespace engine
