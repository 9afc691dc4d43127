#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>

using namespace engine;

namespace {
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontLibrary::getInstance().addSearchPath(LEXAVO_ASSET_DIR);
        m_style.face = FontLibrary::getInstance().findFace("fonts/FUTURAXK_0.TTF");
        m_style.size = 40.0f;
        ASSERT_NE(m_style.face, nullptr);
    }
    TextLayout build(const std::string& text, float w = 0, float h = 0, TextHAlignment ha = TextHAlignment::LEFT,
                     TextVAlignment va = TextVAlignment::TOP) const {
        return TextLayout::build(text, m_style, w, h, ha, va);
    }
    TextStyle m_style;
};

float firstX(const TextLayout& layout) {
    return layout.glyphs.front().x;
}
} // namespace

TEST_F(TextLayoutTest, MeasuredWidthFollowsTextAndFontSize) {
    const TextLayout shortText = build("PLAY");
    const TextLayout longText = build("PLAY AGAIN");
    EXPECT_GT(shortText.width, 40.0f);
    EXPECT_GT(longText.width, shortText.width * 1.8f);
    EXPECT_EQ(shortText.lineCount, 1);
    m_style.size = 20.0f;
    const TextLayout half = build("PLAY");
    EXPECT_NEAR(half.width, shortText.width / 2.0f, 2.0f);
    EXPECT_NEAR(half.height, shortText.height / 2.0f, 2.0f);
    EXPECT_EQ(build("").width, 0.0f);
    EXPECT_EQ(build("").lineCount, 0);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBoxWidthAndAtNewlines) {
    const TextLayout one = build("WORD");
    const float box = one.width * 2.5f;
    const TextLayout wrapped = build("WORD WORD WORD WORD", box);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(wrapped.width, box);
    EXPECT_LE(wrapped.textWidth, box);
    EXPECT_NEAR(wrapped.textHeight, one.height * 2, 1.0f);
    EXPECT_EQ(build("A\nB\n\nC").lineCount, 4);
    // A word wider than the box breaks between letters instead of overflowing.
    const TextLayout split = build("WORDWORDWORD", one.width);
    EXPECT_EQ(split.lineCount, 3);
    EXPECT_LE(split.textWidth, one.width + 0.5f);
}

TEST_F(TextLayoutTest, AlignsLinesAndBlockInsideTheBox) {
    const TextLayout natural = build("OK");
    const float w = natural.width + 100, h = natural.height + 60;
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float dx, dy;
    };
    const Case cases[] = {{TextHAlignment::LEFT, TextVAlignment::TOP, 0, 0},
                          {TextHAlignment::CENTER, TextVAlignment::CENTER, 50, 30},
                          {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 100, 60}};
    for (const Case& c : cases) {
        const TextLayout placed = build("OK", w, h, c.h, c.v);
        EXPECT_EQ(placed.width, w);
        EXPECT_EQ(placed.height, h);
        EXPECT_NEAR(firstX(placed) - firstX(natural), c.dx, 0.5f); // the natural box is rounded up
        EXPECT_NEAR(placed.glyphs.front().baseline - natural.glyphs.front().baseline, c.dy, 0.01f);
    }
    // Only the missing side of the box is measured.
    const TextLayout fixedHeight = build("OK", 0, 100);
    EXPECT_EQ(fixedHeight.width, natural.width);
    EXPECT_EQ(fixedHeight.height, 100.0f);
}

TEST_F(TextLayoutTest, RasterisesFillOverOutline) {
    const TextLayout layout = build("H");
    const TextRasterizer::Rgba white{255, 255, 255, 255}, red{255, 0, 0, 255};
    const auto plain = TextRasterizer::render(layout, m_style.size, false, white, red, 0.0f);
    const auto outlined = TextRasterizer::render(layout, m_style.size, false, white, red, 3.0f);
    ASSERT_FALSE(plain.image.isEmpty());
    EXPECT_GT(outlined.padding, 3);
    int whitePixels = 0, redPixels = 0, plainRed = 0;
    for (int y = 0; y < outlined.image.getHeight(); ++y)
        for (int x = 0; x < outlined.image.getWidth(); ++x) {
            const uint32_t p = outlined.image.getPixel(x, y);
            whitePixels += p == 0xFFFFFFFFu;
            redPixels += p == 0xFF0000FFu;
        }
    for (int y = 0; y < plain.image.getHeight(); ++y)
        for (int x = 0; x < plain.image.getWidth(); ++x)
            plainRed += plain.image.getPixel(x, y) == 0xFF0000FFu;
    EXPECT_GT(whitePixels, 50);
    EXPECT_GT(redPixels, 50);
    EXPECT_EQ(plainRed, 0);
}

TEST(IndicSamplesPicture, WritesEveryScriptForAReaderToCheck) {
    FontLibrary::getInstance().addSearchPath(LEXAVO_ASSET_DIR);
    TextStyle style{FontLibrary::getInstance().findFace("fonts/arial.ttf"), 36.0f, true};
    const std::string text = "Hindi: क्षत्रिय धर्म कृष्ण हिन्दी\nMarathi: महाराष्ट्र अर्थ श्रद्धा\n"
                             "Tamil: க்ஷேத்திரம் ஸ்ரீ தமிழ்நாடு\nMalayalam: ക്ഷേത്രം മലയാളം എന്റെ\n"
                             "Odia: କ୍ଷେତ୍ର ସ୍ତ୍ରୀ ଓଡ଼ିଆ କଣ୍ଟ୍ରାଷ୍ଟ ବାଛନ୍ତୁ\nBangla: বাংলা ক্ষেত্র\nGujarati: ગુજરાતી ક્ષેત્ર\n"
                             "Kannada: ಕನ್ನಡ ಕ್ಷೇತ್ರ\nTelugu: తెలుగు క్షేత్రం";
    const TextLayout layout = TextLayout::build(text, style, 0, 0, TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(layout.lineCount, 9);
    auto result = TextRasterizer::render(layout, style.size, true, {20, 20, 20, 255}, {0, 0, 0, 0}, 0.0f);
    Image page;
    ASSERT_TRUE(page.initFilled(result.image.getWidth(), result.image.getHeight(), 0xFFFFFFFF));
    for (size_t i = 0; i < page.getDataLength(); i += 4) {
        const uint8_t* src = result.image.getData() + i;
        uint8_t* dst = page.getMutableData() + i;
        for (int c = 0; c < 3; ++c)
            dst[c] = static_cast<uint8_t>((src[c] * src[3] + dst[c] * (255 - src[3])) / 255);
    }
    // Into the temporary folder, where a reader finds it and no checkout gathers it.
    const auto path = std::filesystem::temp_directory_path() / "lexavo-indic_samples.png";
    EXPECT_TRUE(page.saveToFile(path.string()));
}

// Lines start only where a word starts, in every script: a narrow box once cut "തിരുവനന്തപുരം" after a cluster.
TEST_F(TextLayoutTest, WrapsBetweenWordsInEveryScript) {
    m_style.face = FontLibrary::getInstance().findFace("fonts/arial.ttf");
    ASSERT_NE(m_style.face, nullptr);
    const char* texts[] = {
        "തിരുവനന്തപുരം കൊച്ചി കോഴിക്കോട്", "அறிவிப்புகள் சொல் ஒலி விளம்பரம்", "ଆପଣ ସତରେ ଖେଳ ଛାଡ଼ିବାକୁ ଚାହାନ୍ତି କି?",
        "ক্ষেত্র বাংলা শব্দ", "HAVE A CUP OF TEA, PLEASE", "क्षत्रिय धर्म-कर्म हिन्दी",
    };
    for (const char* raw : texts) {
        const std::string text = raw;
        float widest = 0; // the widest word, so each fits a line of its own
        size_t from = 0;
        while (from <= text.size()) {
            size_t to = text.find(' ', from);
            if (to == std::string::npos) to = text.size();
            widest = std::max(widest, build(text.substr(from, to - from)).width);
            from = to + 1;
        }
        const TextLayout wrapped = build(text, widest + 2);
        EXPECT_GE(wrapped.lineCount, 2) << text;
        for (size_t i = 1; i < wrapped.glyphs.size(); ++i) {
            if (wrapped.glyphs[i].line == wrapped.glyphs[i - 1].line) continue;
            const uint32_t start = wrapped.glyphs[i].cluster;
            EXPECT_TRUE(start > 0 && text[start - 1] == ' ') << text << ": a line starts inside a word at " << start;
        }
    }
}
