#include "engine/text/TextShaper.h"

#include <hb.h>

#include <algorithm>

namespace engine {

char32_t TextShaper::decodeUtf8(const std::string& text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += length;
    return value;
}

std::vector<ScriptRun> TextShaper::splitRuns(const std::string& text, size_t begin, size_t end) {
    std::vector<ScriptRun> runs;
    size_t pos = begin;
    while (pos < end) {
        const size_t start = pos;
        const FontLibrary::Script script = FontLibrary::scriptOf(decodeUtf8(text, pos));
        if (runs.empty()) {
            runs.push_back({start, pos, script});
        } else if (script == FontLibrary::Script::Common || script == runs.back().script) {
            runs.back().end = pos;
        } else if (runs.back().script == FontLibrary::Script::Common) {
            // Leading shared characters take the script of the first real letter.
            runs.back().script = script;
            runs.back().end = pos;
        } else {
            runs.push_back({start, pos, script});
        }
    }
    return runs;
}

namespace {
bool faceCovers(FontFace* face, const std::string& text, size_t begin, size_t end) {
    size_t pos = begin;
    while (pos < end) {
        const char32_t cp = TextShaper::decodeUtf8(text, pos);
        if (FontLibrary::scriptOf(cp) != FontLibrary::Script::Common && !face->hasGlyph(cp)) return false;
    }
    return true;
}

hb_script_t hbScript(FontLibrary::Script script) {
    switch (script) {
    case FontLibrary::Script::Latin:
        return HB_SCRIPT_LATIN;
    case FontLibrary::Script::Devanagari:
        return HB_SCRIPT_DEVANAGARI;
    case FontLibrary::Script::Bengali:
        return HB_SCRIPT_BENGALI;
    case FontLibrary::Script::Gujarati:
        return HB_SCRIPT_GUJARATI;
    case FontLibrary::Script::Kannada:
        return HB_SCRIPT_KANNADA;
    case FontLibrary::Script::Malayalam:
        return HB_SCRIPT_MALAYALAM;
    case FontLibrary::Script::Oriya:
        return HB_SCRIPT_ORIYA;
    case FontLibrary::Script::Tamil:
        return HB_SCRIPT_TAMIL;
    case FontLibrary::Script::Telugu:
        return HB_SCRIPT_TELUGU;
    default:
        return HB_SCRIPT_INVALID;
    }
}

// The narrowest space between words of an Indian script, in ems.
constexpr float kMinSpace = 0.25f;

void shapeRun(const std::string& text, const ScriptRun& run, FontFace* face, float size,
              std::vector<ShapedGlyph>& out) {
    face->setPixelSize(size);
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole text is the context, so clusters come out as byte offsets into it.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(run.begin),
                       static_cast<int>(run.end - run.begin));
    if (const hb_script_t script = hbScript(run.script); script != HB_SCRIPT_INVALID)
        hb_buffer_set_script(buffer, script);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face->getHbFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const bool script = run.script != FontLibrary::Script::Latin && run.script != FontLibrary::Script::Common;
    for (unsigned i = 0; i < count; ++i) {
        float advance = positions[i].x_advance / 64.0f;
        // Some script faces draw a hairline space (Lohit Odia's is an eighth of an em): words ran together.
        if (script && infos[i].cluster < text.size() && text[infos[i].cluster] == ' ')
            advance = std::max(advance, size * kMinSpace);
        out.push_back({face, infos[i].codepoint, infos[i].cluster, advance, positions[i].x_offset / 64.0f,
                       positions[i].y_offset / 64.0f});
    }
    hb_buffer_destroy(buffer);
}
} // namespace

std::vector<ShapedGlyph> TextShaper::shape(const std::string& text, size_t begin, size_t end, FontFace* primary,
                                           float size, bool bold) {
    std::vector<ShapedGlyph> glyphs;
    if (!primary || end <= begin || end > text.size() || size <= 0.0f) return glyphs;
    for (const ScriptRun& run : splitRuns(text, begin, end)) {
        FontFace* face = primary;
        if (!faceCovers(primary, text, run.begin, run.end)) {
            if (FontFace* fallback = FontLibrary::getInstance().fallbackFace(run.script, bold)) face = fallback;
        }
        shapeRun(text, run, face, size, glyphs);
    }
    return glyphs;
}

} // namespace engine
