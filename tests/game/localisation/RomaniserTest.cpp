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
                      Case{"BANGLA", "জল", "jal"}, Case{"BANGLA", "বৃষ্টি", "br̥ṣṭi"},
                      Case{"ODIA", "ପାଣି", "pāṇi"}, Case{"ODIA", "ଘର", "ghara"},
                      Case{"GUJARATI", "પાણી", "pāṇī"}, Case{"GUJARATI", "ઘર", "ghar"}));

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

// After a conjunct at the end of a word the vowel drops too (धर्म "dharm"), except where the conjunct ends in र, य
// or व or is one of the few that keep it; Gujarati follows the Hindi rule, and Bangla drops only a final vowel
// after a single consonant, never after হ or a conjunct, and keeps it in a few common words.
INSTANTIATE_TEST_SUITE_P(
    FinalConjunctAndOtherScripts, RomaniserWords,
    ::testing::Values(Case{"HINDI", "धर्म", "dharm"}, Case{"HINDI", "कर्म", "karm"}, Case{"HINDI", "अर्थ", "arth"},
                      Case{"HINDI", "मस्त", "mast"}, Case{"HINDI", "शब्द", "śabd"}, Case{"HINDI", "दोस्त", "dōst"},
                      Case{"HINDI", "पत्र", "patra"}, Case{"HINDI", "मित्र", "mitra"}, Case{"HINDI", "वाक्य", "vākya"},
                      Case{"HINDI", "मन्त्र", "mantra"}, Case{"HINDI", "स्वत्व", "svatva"}, Case{"HINDI", "यज्ञ", "yajña"},
                      Case{"HINDI", "शुक्ल", "śukla"}, Case{"HINDI", "प्र", "pra"}, Case{"MARATHI", "धर्म", "dharm"},
                      Case{"MARATHI", "गोष्ट", "gōṣṭ"}, Case{"GUJARATI", "કામ", "kām"},
                      Case{"GUJARATI", "કમળ", "kamaḷ"}, Case{"GUJARATI", "ધર્મ", "dharm"}, Case{"GUJARATI", "પત્ર", "patra"},
                      Case{"BANGLA", "চমর", "camar"}, Case{"BANGLA", "কাম", "kām"}, Case{"BANGLA", "রক্ত", "rakta"},
                      Case{"BANGLA", "দেহ", "dēha"}, Case{"BANGLA", "কমলা", "kamalā"}, Case{"BANGLA", "বড়", "baṛa"},
                      Case{"BANGLA", "ভাল", "bhāla"}, Case{"BANGLA", "ক", "ka"}));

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
