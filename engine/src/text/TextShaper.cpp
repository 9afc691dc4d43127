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

namespace {
// Marks and joiners belong to the letter before them: they are drawn by its face, or they would not attach.
bool followsPrevious(char32_t cp) {
    if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) return true;
    const hb_unicode_general_category_t category = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// The faces asked in turn for a character the run's face lacks: the script's own font, the label's face, the
// Latin UI font (digits and punctuation an Indian font leaves out), then every bundled script font.
std::vector<FontFace*> fallbackChain(FontFace* runFace, FontFace* primary, FontLibrary::Script script, bool bold) {
    FontLibrary& fonts = FontLibrary::getInstance();
    std::vector<FontFace*> chain{runFace};
    const auto add = [&](FontFace* face) {
        if (face && std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
    };
    add(fonts.fallbackFace(script, bold));
    add(primary);
    add(fonts.findFace("arial.ttf"));
    for (int s = 0; s <= static_cast<int>(FontLibrary::Script::Other); ++s)
        add(fonts.fallbackFace(static_cast<FontLibrary::Script>(s), bold));
    return chain;
}

FontFace* faceFor(char32_t cp, const std::vector<FontFace*>& chain) {
    for (FontFace* face : chain)
        if (face->hasGlyph(cp)) return face;
    return chain.front(); // nobody has it: the run's face draws its .notdef
}

// Splits one script run where the face that has the characters changes.
void shapeScriptRun(const std::string& text, const ScriptRun& run, FontFace* primary, float size, bool bold,
                    std::vector<ShapedGlyph>& out) {
    FontFace* runFace = primary;
    if (!faceCovers(primary, text, run.begin, run.end)) {
        if (FontFace* fallback = FontLibrary::getInstance().fallbackFace(run.script, bold)) runFace = fallback;
    }
    const std::vector<FontFace*> chain = fallbackChain(runFace, primary, run.script, bold);
    ScriptRun piece{run.begin, run.begin, run.script};
    FontFace* pieceFace = nullptr;
    size_t pos = run.begin;
    while (pos < run.end) {
        const size_t start = pos;
        const char32_t cp = TextShaper::decodeUtf8(text, pos);
        FontFace* face = pieceFace && (followsPrevious(cp) || pieceFace->hasGlyph(cp)) ? pieceFace : faceFor(cp, chain);
        if (pieceFace && face != pieceFace) {
            piece.end = start;
            shapeRun(text, piece, pieceFace, size, out);
            piece.begin = start;
        }
        pieceFace = face;
    }
    piece.end = run.end;
    if (pieceFace) shapeRun(text, piece, pieceFace, size, out);
}
} // namespace

std::vector<ShapedGlyph> TextShaper::shape(const std::string& text, size_t begin, size_t end, FontFace* primary,
                                           float size, bool bold) {
    std::vector<ShapedGlyph> glyphs;
    if (!primary || end <= begin || end > text.size() || size <= 0.0f) return glyphs;
    for (const ScriptRun& run : splitRuns(text, begin, end))
        shapeScriptRun(text, run, primary, size, bold, glyphs);
    return glyphs;
}

} // namespace engine
