#include "localisation/Romaniser.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* language;
    const char* word;
    const char* latin;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.language << " " << c.latin; }

class RomaniserWords : public ::testing::TestWithParam<Case> {};

TEST_P(RomaniserWords, ReadAsExpected) {
    const Case& c = GetParam();
    EXPECT_EQ(Romaniser::getInstance()->romanise(c.language, c.word), c.latin);
}

// Words of every script the game plays in, with the marks that ISO 15919 writes: long vowels, retroflex
// and nasal consonants, conjuncts and the Tamil and Malayalam letters of their own.
INSTANTIATE_TEST_SUITE_P(
    NineLanguages, RomaniserWords,
    ::testing::Values(Case{"HINDI", "पानी", "pānī"}, Case{"HINDI", "क्षमा", "kṣamā"},
                      Case{"MARATHI", "घर", "ghara"}, Case{"MARATHI", "पाऊस", "pā'ūsa"},
                      Case{"KANNADA", "ಮನೆ", "mane"}, Case{"KANNADA", "ಹಣ್ಣು", "haṇṇu"},
                      Case{"TELUGU", "నీరు", "nīru"}, Case{"TELUGU", "పుస్తకం", "pustakaṁ"},
                      Case{"TAMIL", "வீடு", "vīṭu"}, Case{"TAMIL", "தமிழ்", "tamiḻ"},
                      Case{"MALAYALAM", "വെള്ളം", "veḷḷaṁ"}, Case{"MALAYALAM", "അവൻ", "avan"}, Case{"MALAYALAM", "കാൽ", "kāl"},
                      Case{"BANGLA", "জল", "jala"}, Case{"BANGLA", "বৃষ্টি", "br̥ṣṭi"},
                      Case{"ODIA", "ପାଣି", "pāṇi"}, Case{"ODIA", "ଘର", "ghara"},
                      Case{"GUJARATI", "પાણી", "pāṇī"}, Case{"GUJARATI", "ઘર", "ghara"}));

TEST(Romaniser, DropsCommasAndShowsNothingForEnglishUnknownOrBrokenText) {
    Romaniser* r = Romaniser::getInstance();
    EXPECT_EQ(r->romanise("TAMIL", "வீ,டு"), "vīṭu");
    EXPECT_EQ(r->romanise("ENGLISH", "CAT"), "");
    EXPECT_EQ(r->romanise("KLINGON", "पानी"), "");
    EXPECT_EQ(r->romanise("HINDI", "\xff\xfe"), "");
    EXPECT_EQ(r->romanise("HINDI", std::string(10000, 'a')), "");
    EXPECT_EQ(r->romanise("HINDI", ""), "");
}

} // namespace
