// Wheel letters are written syllables: consonants joined across a virama, Tamil's pulli ends one.
#include <gtest/gtest.h>

#include "Syllables.h"

namespace content {
namespace {

struct Split {
    const char* code;
    const char* word;
    std::vector<std::string> letters;
};

void PrintTo(const Split& s, std::ostream* os) { *os << s.code << " " << s.word; }

class SyllableSplit : public ::testing::TestWithParam<Split> {};

TEST_P(SyllableSplit, GivesTheLettersAPlayerSees) {
    const Split& s = GetParam();
    EXPECT_EQ(splitLetters(s.word, *findLanguage(s.code)), s.letters) << s.word;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SyllableSplit,
    ::testing::Values(Split{"en", "CAT", {"C", "A", "T"}},
                      Split{"hi", "क्षमा", {"क्ष", "मा"}},
                      Split{"hi", "स्टेशन", {"स्टे", "श", "न"}},
                      Split{"hi", "राष्ट्रीय", {"रा", "ष्ट्री", "य"}},
                      Split{"hi", "हँसना", {"हँ", "स", "ना"}},
                      Split{"hi", "जगत्", {"ज", "ग", "त्"}},
                      Split{"bn", "ভক্ত", {"ভ", "ক্ত"}},
                      Split{"kn", "ಕನ್ನಡ", {"ಕ", "ನ್ನ", "ಡ"}},
                      Split{"te", "తెలుగు", {"తె", "లు", "గు"}},
                      Split{"ta", "தமிழ்", {"த", "மி", "ழ்"}},
                      Split{"ta", "க்ஷ", {"க்", "ஷ"}},
                      Split{"ta", "அஃது", {"அ", "ஃ", "து"}},
                      Split{"ml", "അവൻ", {"അ", "വ", "ൻ"}},
                      Split{"ml", "ക്ഷേത്രം", {"ക്ഷേ", "ത്രം"}},
                      Split{"or", "ଓଡ଼ିଆ", {"ଓ", "ଡ଼ି", "ଆ"}},
                      Split{"gu", "ગુજરાતી", {"ગુ", "જ", "રા", "તી"}}));

struct Start {
    const char* code;
    const char* word;
    bool dead;
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.code << " " << s.word; }

class WordStart : public ::testing::TestWithParam<Start> {};

// No word of an Indian language begins with a consonant that has lost its vowel.
TEST_P(WordStart, RefusesADeadConsonantFirst) {
    const Start& s = GetParam();
    EXPECT_EQ(startsWithDeadConsonant(s.word, *findLanguage(s.code)), s.dead) << s.word;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordStart,
    ::testing::Values(Start{"ta", "ல்க", true}, Start{"ta", "ஸ்வரம்", true}, Start{"ta", "கல்", false},
                      Start{"ta", "அஃது", false}, Start{"hi", "स्टेशन", false}, Start{"hi", "क्\u200D", true},
                      Start{"ml", "ൻമ", true}, Start{"ml", "അവൻ", false}, Start{"bn", "ৎক", true},
                      Start{"kn", "ಕನ್ನಡ", false}, Start{"en", "CAT", false}));

TEST(Utf8, BadBytesAreReportedAndSkipped) {
    std::u32string out;
    EXPECT_FALSE(decodeUtf8("a\xFF" "b\xE0\xA4", out));
    EXPECT_EQ(out, U"ab");
    out.clear();
    EXPECT_FALSE(decodeUtf8("\xC0\xAF", out));  // overlong form of "/"
    EXPECT_TRUE(out.empty());
    std::string back;
    for (char32_t c : std::u32string_view(U"क्ष")) appendUtf8(back, c);
    EXPECT_EQ(back, "क्ष");
}

}  // namespace
}  // namespace content
