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
                      Case{"MARATHI", "घर", "ghar"}, Case{"MARATHI", "पाऊस", "pā'ūs"},
                      Case{"KANNADA", "ಮನೆ", "mane"}, Case{"KANNADA", "ಹಣ್ಣು", "haṇṇu"},
                      Case{"TELUGU", "నీరు", "nīru"}, Case{"TELUGU", "పుస్తకం", "pustakaṁ"},
                      Case{"TAMIL", "வீடு", "vīṭu"}, Case{"TAMIL", "தமிழ்", "tamiḻ"},
                      Case{"MALAYALAM", "വെള്ളം", "veḷḷaṁ"}, Case{"MALAYALAM", "അവൻ", "avan"}, Case{"MALAYALAM", "കാൽ", "kāl"},
                      Case{"BANGLA", "জল", "jala"}, Case{"BANGLA", "বৃষ্টি", "br̥ṣṭi"},
                      Case{"ODIA", "ପାଣି", "pāṇi"}, Case{"ODIA", "ଘର", "ghara"},
                      Case{"GUJARATI", "પાણી", "pāṇī"}, Case{"GUJARATI", "ઘર", "ghara"}));

// Hindi and Marathi do not say a consonant's inherent vowel at the end of a word, nor between a vowel-consonant
// and a consonant-vowel; it stays after a conjunct, when nasalised, in a word of one syllable and at the start.
INSTANTIATE_TEST_SUITE_P(
    SilentInherentVowel, RomaniserWords,
    ::testing::Values(Case{"HINDI", "काम", "kām"}, Case{"HINDI", "मकान", "makān"}, Case{"HINDI", "कमला", "kamlā"},
                      Case{"HINDI", "कमल", "kamal"}, Case{"HINDI", "जनता", "jantā"}, Case{"HINDI", "सरकार", "sarkār"},
                      Case{"HINDI", "बचपन", "bacpan"}, Case{"HINDI", "समझना", "samajhnā"},
                      Case{"HINDI", "अपना", "apnā"}, Case{"HINDI", "लड़का", "laṛkā"}, Case{"HINDI", "नमक", "namak"},
                      Case{"HINDI", "मन", "man"}, Case{"HINDI", "न", "na"}, Case{"HINDI", "पत्र", "patra"},
                      Case{"HINDI", "संत", "sant"}, Case{"HINDI", "हंस", "hans"}, Case{"HINDI", "मि,त्र", "mitra"},
                      Case{"MARATHI", "कमळ", "kamaḷ"}, Case{"MARATHI", "मराठी", "marāṭhī"},
                      Case{"MARATHI", "आपण", "āpaṇ"}));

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
