#include "engine/text/Label.h"

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextRasterizer.h"
#include "text/LineBreaks.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
FontLibrary& fonts() {
    static const bool resolverSet = [] {
        FontLibrary::getInstance().setPathResolver(
            [](const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); });
        return true;
    }();
    (void)resolverSet;
    return FontLibrary::getInstance();
}

TextRasterizer::Rgba rgba(const Color4B& c) {
    return {c.r, c.g, c.b, c.a};
}
} // namespace

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    if (!label->init() || !label->initWith(text, fontFile, fontSize, dimensions, hAlign, vAlign, true)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
    return createWithTTF(text, config.fontFilePath, config.fontSize, Size(maxLineWidth, 0), hAlign);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    if (!label->init() || !label->initWith(text, font, fontSize, dimensions, hAlign, vAlign, false)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::create() {
    return createWithSystemFont("", "arial", 12.0f);
}

bool Label::initWith(const std::string& text, const std::string& font, float size, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign, bool requireFont) {
    m_face = requireFont ? fonts().findFace(font) : fonts().faceOrDefault(font);
    if (!m_face) return false;
    m_text = text;
    m_fontName = font;
    m_fontSize = std::max(size, 1.0f);
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    relayout();
    return true;
}

void Label::relayout() {
    m_layout = TextLayout::build(m_text, {m_face, m_fontSize, m_bold}, m_dimensions.width, m_dimensions.height,
                                 m_hAlign, m_vAlign);
    setContentSize(Size(m_layout.width, m_layout.height));
    m_paintDirty = true;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

bool Label::setTTFConfig(const TTFConfig& config) {
    FontFace* face = fonts().findFace(config.fontFilePath);
    if (!face) return false;
    if (face == m_face && config.fontSize == m_fontSize) return true;
    m_face = face;
    m_fontName = config.fontFilePath;
    m_fontSize = std::max(config.fontSize, 1.0f);
    relayout();
    return true;
}

void Label::setSystemFontName(const std::string& font) {
    if (font == m_fontName) return;
    m_fontName = font;
    m_face = fonts().faceOrDefault(font);
    relayout();
}

void Label::setFontSize(float size) {
    size = std::max(size, 1.0f);
    if (size == m_fontSize) return;
    m_fontSize = size;
    relayout();
}

void Label::setBold(bool bold) {
    if (bold == m_bold) return;
    m_bold = bold;
    relayout();
}

void Label::setDimensions(float width, float height) {
    if (width == m_dimensions.width && height == m_dimensions.height) return;
    m_dimensions = Size(std::max(width, 0.0f), std::max(height, 0.0f));
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == m_hAlign && vAlign == m_vAlign) return;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    relayout();
}

namespace {
bool g_legible = false;
float g_legibleOutline = 3.0f;
unsigned g_legibleGeneration = 0;
// The thinnest high-legibility outline, in screen pixels.
constexpr float kLegibleOutlinePixels = 1.5f;
} // namespace

void Label::setHighLegibility(bool on, float outlineWidth) {
    if (on == g_legible && outlineWidth == g_legibleOutline) return;
    g_legible = on;
    g_legibleOutline = outlineWidth;
    ++g_legibleGeneration;
}

bool Label::isHighLegibility() { return g_legible; }

Color4B Label::getTextColor() const {
    return g_legible ? Color4B(255, 255, 255, m_textColor.a) : m_textColor;
}

Color4B Label::getEffectColor() const {
    return g_legible ? Color4B::BLACK : m_outlineColor;
}

float Label::getOutlineSize() const {
    if (!g_legible) return m_outlineWidth;
    // A tenth of the letter size, and never under a pixel and a half on a small window: a thinner ring leaves
    // white letters bare wherever the picture behind them is light.
    const Vec2 frameScale = Director::getInstance()->getFrameScale();
    const float pixel = frameScale.x > 0.0f ? 1.0f / frameScale.x : 1.0f;
    return std::max({m_outlineWidth, g_legibleOutline, m_fontSize * 0.1f, kLegibleOutlinePixels * pixel});
}

void Label::setTextColor(const Color4B& color) {
    if (color == m_textColor) return;
    m_textColor = color;
    m_paintDirty = true;
}

void Label::enableOutline(const Color4B& color, int width) {
    const float outline = static_cast<float>(std::max(width, 0));
    if (color == m_outlineColor && outline == m_outlineWidth) return;
    m_outlineColor = color;
    m_outlineWidth = outline;
    m_paintDirty = true;
}

void Label::disableEffect() {
    enableOutline(m_outlineColor, 0);
    setBold(false);
}

void Label::repaint(float scale) {
    const TextLayout scaled =
        TextLayout::build(m_text, {m_face, m_fontSize * scale, m_bold}, m_dimensions.width * scale,
                          m_dimensions.height * scale, m_hAlign, m_vAlign);
    const auto painted = TextRasterizer::render(scaled, m_fontSize * scale, m_bold, rgba(getTextColor()),
                                                rgba(getEffectColor()), getOutlineSize() * scale);
    m_texture = painted.image.isEmpty() ? nullptr : Texture::createWithImage(painted.image);
    m_padding = painted.padding;
    m_paintedScale = scale;
    m_paintedStyle = g_legibleGeneration;
    m_paintDirty = false;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) {
    if (m_text.empty() || opacity == 0) return;
    // Paint at the scale the label reaches on screen so text stays sharp; repaint only on large changes.
    const float onScreen = std::max(std::hypot(nodeToFrame.a, nodeToFrame.b), std::hypot(nodeToFrame.c, nodeToFrame.d));
    const float wanted = std::clamp(std::max(onScreen, Director::getInstance()->getFrameScale().x), 0.25f, 4.0f);
    if (m_paintedStyle != g_legibleGeneration) m_paintDirty = true;
    if (m_paintDirty || wanted > m_paintedScale * 1.25f || wanted < m_paintedScale * 0.5f) repaint(wanted);
    if (!m_texture) return;
    const float inverse = 1.0f / m_paintedScale;
    const float pad = static_cast<float>(m_padding) * inverse;
    const AffineTransform toImage =
        nodeToFrame * AffineTransform::translation(-pad, -pad) * AffineTransform::scaling(inverse, inverse);
    const Color3B& c = getDisplayedColor();
    renderer.drawQuad(toImage, m_texture->getContentSize(), Color4B(c, opacity), m_texture.get());
}

Rect Label::getInkRect() const {
    // The glyphs at the design size: what the painted texture shows, scaled back to the label's own units.
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    bool any = false;
    for (const PlacedGlyph& placed : m_layout.glyphs) {
        const bool thicken = m_bold && !placed.face->isBold();
        const AtlasGlyph* glyph = atlas.get(placed.face, placed.glyph, m_fontSize, thicken, getOutlineSize());
        if (!glyph || glyph->width <= 0 || glyph->height <= 0) continue;
        // Layout y runs down from the box's top; node space runs up from its bottom.
        const float x0 = std::round(placed.x) + static_cast<float>(glyph->left);
        const float y0 = std::round(placed.baseline) - static_cast<float>(glyph->top);
        const float x1 = x0 + static_cast<float>(glyph->width), y1 = y0 + static_cast<float>(glyph->height);
        left = any ? std::min(left, x0) : x0;
        right = any ? std::max(right, x1) : x1;
        top = any ? std::min(top, y0) : y0;
        bottom = any ? std::max(bottom, y1) : y1;
        any = true;
    }
    if (!any || m_text.empty()) return Rect::ZERO;
    return {left, m_layout.height - bottom, right - left, bottom - top};
}

std::string Label::getMissingCharacters() const {
    std::string missing;
    for (const PlacedGlyph& placed : m_layout.glyphs) {
        if (placed.glyph != 0 || placed.cluster >= m_text.size()) continue;
        size_t end = placed.cluster;
        TextShaper::decodeUtf8(m_text, end);
        const std::string character = m_text.substr(placed.cluster, end - placed.cluster);
        if (missing.find(character) == std::string::npos) missing += character;
    }
    return missing;
}

bool Label::cutsAWord() const {
    const auto& glyphs = m_layout.glyphs;
    std::vector<size_t> breaks;
    bool found = false;
    for (size_t i = 1; i < glyphs.size(); ++i) {
        if (glyphs[i].line == glyphs[i - 1].line) continue;
        const size_t start = glyphs[i].cluster;
        if (start == 0 || start > m_text.size() || m_text[start - 1] == '\n') continue;
        if (!found) breaks = LineBreaks::find(m_text, 0, m_text.size());
        found = true;
        if (!std::binary_search(breaks.begin(), breaks.end(), start)) return true;
    }
    return false;
}

} // namespace engine
