#include "engine/text/TextShaper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using engine::FontFace;
using engine::FontLibrary;
using engine::TextShaper;
using Script = engine::FontLibrary::Script;

namespace {
const std::string kFonts = std::string(LEXAVO_ASSET_DIR) + "/fonts/";

struct Sample {
    const char* language;
    const char* text;
    const char* notoStem;
    Script script;
};

// Conjuncts, reph, vowel signs and split vowels in each script the game ships.
const Sample kSamples[] = {
    {"hindi", "क्षत्रिय धर्म कृष्ण हिन्दी", "NotoSansDevanagari", Script::Devanagari},
    {"marathi", "महाराष्ट्र अर्थ श्रद्धा", "NotoSansDevanagari", Script::Devanagari},
    {"tamil", "க்ஷேத்திரம் ஸ்ரீ தமிழ்நாடு கொ", "NotoSansTamil", Script::Tamil},
    {"malayalam", "ക്ഷേത്രം മലയാളം എന്റെ കൊ", "NotoSansMalayalam", Script::Malayalam},
    {"odia", "କ୍ଷେତ୍ର ସ୍ତ୍ରୀ ଓଡ଼ିଆ କୋ କଣ୍ଟ୍ରାଷ୍ଟ ବାଛନ୍ତୁ", "Lohit-Odia", Script::Oriya},
    {"bangla", "বাংলা ক্ষেত্র কৌ র্ক", "NotoSansBengali", Script::Bengali},
    {"gujarati", "ગુજરાતી ક્ષેત્ર ર્ક", "NotoSansGujarati", Script::Gujarati},
    {"kannada", "ಕನ್ನಡ ಕ್ಷೇತ್ರ ರ್ಕ", "NotoSansKannada", Script::Kannada},
    {"telugu", "తెలుగు క్షేత్రం కై", "NotoSansTelugu", Script::Telugu},
};

std::string referenceShaping(const std::string& font, const std::string& text) {
    const std::string textFile = (std::filesystem::temp_directory_path() / "lexavo_hb_sample.txt").string();
    std::ofstream(textFile) << text;
    const std::string command = "hb-shape --no-glyph-names --no-positions --utf8-clusters --text-file='" + textFile +
                                "' '" + font + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

std::string format(const std::vector<engine::ShapedGlyph>& glyphs) {
    std::ostringstream out;
    out << '[';
    for (size_t i = 0; i < glyphs.size(); ++i)
        out << (i ? "|" : "") << glyphs[i].glyph << '=' << glyphs[i].cluster;
    out << ']';
    return out.str();
}

class TextShaperTest : public ::testing::Test {
protected:
    void SetUp() override { FontLibrary::getInstance().addSearchPath(LEXAVO_ASSET_DIR); }
};
} // namespace

TEST_F(TextShaperTest, IndicRunsFallBackToNotoAndMatchReferenceShaper) {
    if (std::system("command -v hb-shape >/dev/null 2>&1") != 0) GTEST_SKIP() << "hb-shape is not installed";
    FontFace* primary = FontLibrary::getInstance().findFace("fonts/arial.ttf");
    ASSERT_NE(primary, nullptr);
    for (const Sample& sample : kSamples) {
        for (const bool bold : {false, true}) {
            const std::string text = sample.text;
            const auto glyphs = TextShaper::shape(text, 0, text.size(), primary, 40.0f, bold);
            const bool oneWeight = sample.script == Script::Oriya;
            const std::string noto = kFonts + sample.notoStem + (oneWeight ? ".ttf" : bold ? "-Bold.ttf" : "-Regular.ttf");
            ASSERT_FALSE(glyphs.empty()) << sample.language;
            for (const auto& glyph : glyphs) {
                EXPECT_EQ(glyph.face->getPath(), noto) << sample.language;
                EXPECT_NE(glyph.glyph, 0u) << sample.language << ": a glyph is missing";
            }
            EXPECT_EQ(format(glyphs), referenceShaping(noto, text)) << sample.language << (bold ? " bold" : "");
        }
    }
}

// A ra-phala or vowel sign under an Odia conjunct takes no room of its own: drawn beside it, it read as a flat
// bar or a mark left behind (indic_samples.png, written by the rasteriser's test, shows the drawing).
TEST_F(TextShaperTest, OdiaMarksUnderConjunctsTakeNoRoom) {
    FontFace* primary = FontLibrary::getInstance().findFace("fonts/arial.ttf");
    ASSERT_NE(primary, nullptr);
    auto width = [&](const std::string& text) {
        float sum = 0;
        for (const auto& glyph : TextShaper::shape(text, 0, text.size(), primary, 40.0f, true)) sum += glyph.advance;
        return sum;
    };
    EXPECT_FLOAT_EQ(width("ଣ୍ଟ୍ର"), width("ଣ୍ଟ")) << "ra-phala under nna-tta";
    EXPECT_FLOAT_EQ(width("ନ୍ତୁ"), width("ନ୍ତ")) << "u sign under na-ta";
}

TEST_F(TextShaperTest, MixedTextKeepsLatinInTheNamedFaceAndClustersInByteOffsets) {
    FontFace* primary = FontLibrary::getInstance().findFace("arial");
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(FontLibrary::getInstance().findFace("Arial"), primary); // face names ignore case
    EXPECT_EQ(FontLibrary::getInstance().findFace("fonts/arial.ttf"), primary);
    EXPECT_EQ(FontLibrary::getInstance().findFace("Helvetica Neue"), nullptr);
    const std::string text = "Level 5: हिन्दी";
    const auto glyphs = TextShaper::shape(text, 0, text.size(), primary, 30.0f, true);
    ASSERT_GT(glyphs.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(glyphs[i].face, primary);
        EXPECT_EQ(glyphs[i].cluster, i);
    }
    EXPECT_EQ(glyphs.back().face->getPath(), kFonts + "NotoSansDevanagari-Bold.ttf");
    EXPECT_GE(glyphs.back().cluster, 9u);
    EXPECT_LT(glyphs.back().cluster, text.size());
}

TEST(TextShaperRuns, SharedCharactersJoinTheRunAroundThem) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, Script>> runs;
    };
    const Case cases[] = {
        {"abc", {{"abc", Script::Latin}}},
        {"12 नमस्ते", {{"12 नमस्ते", Script::Devanagari}}},
        {"Go தமிழ் 3!", {{"Go ", Script::Latin}, {"தமிழ் 3!", Script::Tamil}}},
        {"ক খ, ગ", {{"ক খ, ", Script::Bengali}, {"ગ", Script::Gujarati}}},
        {"", {}},
        {"?!", {{"?!", Script::Common}}},
    };
    for (const Case& c : cases) {
        const auto runs = TextShaper::splitRuns(c.text, 0, c.text.size());
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(c.text.substr(runs[i].begin, runs[i].end - runs[i].begin), c.runs[i].first) << c.text;
            EXPECT_EQ(runs[i].script, c.runs[i].second) << c.text;
        }
    }
}

TEST(TextShaperUtf8, MalformedBytesDecodeAsReplacementWithoutOverrun) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"a\xC3\xA9", {U'a', 0xE9}},
        {"\xE0\xA4", {0xFFFD, 0xFFFD}}, // truncated three-byte sequence
        {"\xFF"
         "b",
         {0xFFFD, U'b'}},
        {"\xE0\xA4"
         "a",
         {0xFFFD, 0xFFFD, U'a'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        size_t pos = 0;
        while (pos < c.bytes.size())
            decoded.push_back(TextShaper::decodeUtf8(c.bytes, pos));
        EXPECT_EQ(decoded, c.expected);
        EXPECT_EQ(pos, c.bytes.size());
    }
}

// A script font without digits or punctuation (Lohit Odia has neither) left them as empty boxes: each
// character the run's face lacks is drawn by the next face that has it, and the run splits there.
TEST_F(TextShaperTest, CharactersTheScriptFontLacksComeFromTheNextFaceThatHasThem) {
    FontLibrary& fonts = FontLibrary::getInstance();
    FontFace* arial = fonts.findFace("fonts/arial.ttf");
    FontFace* futura = fonts.findFace("fonts/FUTURAXK_0.TTF");
    ASSERT_NE(arial, nullptr);
    ASSERT_NE(futura, nullptr);
    FontFace* odia = fonts.fallbackFace(Script::Oriya, true);
    ASSERT_NE(odia, nullptr);
    ASSERT_FALSE(odia->hasGlyph(U'0')) << "the fixture needs a script font without digits";
    struct Case {
        const char* text;
        FontFace* primary;
    };
    const Case cases[] = {
        {"0/27", arial},         {"30ଟି", arial},          {"ଜାନୁ 2027", arial},  {"\"ଓଡ଼ିଆ!\"", arial},
        {"ସମୟ 12:05:09", arial}, {"ಕನ್ನಡ 10/10!", arial}, {"ଓଡ଼ିଆ 5", futura}, {"தமிழ் “50”", futura},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        const auto glyphs = TextShaper::shape(text, 0, text.size(), c.primary, 30.0f, true);
        ASSERT_FALSE(glyphs.empty()) << text;
        for (const auto& glyph : glyphs) {
            EXPECT_NE(glyph.glyph, 0u) << text << ": an empty box at byte " << glyph.cluster;
            size_t pos = glyph.cluster;
            const char32_t cp = TextShaper::decodeUtf8(text, pos);
            if (FontLibrary::scriptOf(cp) == Script::Oriya) {
                EXPECT_EQ(glyph.face, odia) << text;
            }
        }
    }
}
