// The word-list check must catch each kind of broken level.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "Syllables.h"

namespace content {
namespace {

const Language& english() { return *findLanguage("en"); }
const Language& hindi() { return *findLanguage("hi"); }
const Language& odia() { return *findLanguage("or"); }
const Language& tamil() { return *findLanguage("ta"); }

std::string level(const std::string& letters, const std::string& answers, const std::string& bonus) {
    return "{\"L\":\"" + letters + "\",\"W\":[" + answers + "],\"B\":[" + bonus + "]}";
}

const std::string kGood = level("C,A,T", "\"A,T\",\"C,A,T\"", "\"T,A\"");

TEST(WordFileCheck, SoundLevelOnlyLacksTheLevelCount) {
    // A one-level file is too short a journey; nothing else may be wrong with it.
    Problems p = checkWordFile("[" + kGood + "]", english(), BlockList{});
    EXPECT_TRUE(test::mentions(p, "fewer than 190"));
    std::erase_if(p.items, [](const std::string& s) {
        return s.find("fewer than 190") != std::string::npos || s.find("closing level") != std::string::npos;
    });
    EXPECT_TRUE(p.ok()) << p.text();
}

struct BrokenLevel {
    const char* what;
    std::string file;
    const Language* lang;
    const char* problem;
};

void PrintTo(const BrokenLevel& c, std::ostream* os) { *os << c.what; }

class WordFileFaults : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(WordFileFaults, AreReported) {
    const BrokenLevel& c = GetParam();
    const Problems p = checkWordFile(c.file, *c.lang, BlockList::parse("cat\nfu*\n"));
    EXPECT_TRUE(test::mentions(p, c.problem)) << c.what << "\n" << p.text();
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordFileFaults,
    ::testing::Values(
        BrokenLevel{"answer needs a missing letter", "[" + level("C,A,T", "\"A,T\",\"C,A,T\",\"D,O,G\"", "") + "]", &english(), "\"DOG\" cannot be formed"},
        BrokenLevel{"letter used twice but present once", "[" + level("C,A,T", "\"T,A,T\",\"C,A,T\"", "") + "]", &english(), "\"TAT\" cannot be formed"},
        BrokenLevel{"no answer uses every letter", "[" + level("C,A,T,S", "\"A,T\",\"C,A,T\"", "") + "]", &english(), "no answer uses all letters"},
        BrokenLevel{"word in answers and bonus", "[" + level("C,A,T", "\"A,T\",\"C,A,T\"", "\"A,T\"") + "]", &english(), "\"AT\" appears twice"},
        BrokenLevel{"blocked word", "[" + level("C,A,T", "\"A,T\",\"C,A,T\"", "") + "]", &english(), "blocked word \"CAT\""},
        BrokenLevel{"blocked stem", "[" + level("F,U,N", "\"F,U\",\"F,U,N\"", "") + "]", &english(), "blocked word \"FUN\""},
        BrokenLevel{"one-letter bonus word", "[" + level("C,A,T", "\"A,T\",\"C,A,T\"", "\"A\"") + "]", &english(), "fewer than two letters"},
        BrokenLevel{"lower-case wheel letter", "[" + level("c,A,T", "\"A,T\",\"c,A,T\"", "") + "]", &english(), "\"c\" is not one letter"},
        BrokenLevel{"only one answer", "[" + level("C,A,T", "\"C,A,T\"", "") + "]", &english(), "1 answers"},
        BrokenLevel{"conjunct split apart", "[" + level("क्,ष,मा", "\"क्,ष,मा\",\"मा,क्\"", "") + "]", &hindi(), "\"क्,ष,मा\" is not split into its letters"},
        BrokenLevel{"letter from another script", "[" + level("क,म,ল", "\"क,म\",\"क,म,ল\"", "") + "]", &hindi(), "\"ল\" is not one letter"},
        BrokenLevel{"not an array", "{}", &english(), "not a JSON array"},
        BrokenLevel{"truncated file", "[" + kGood.substr(0, 20), &english(), "not a JSON array"},
        BrokenLevel{"entry without letters", "[{\"W\":[]}]", &english(), "string \"L\""},
        BrokenLevel{"Odia level with two answers", "[" + level("ମ,ନ,କ", "\"ମ,ନ\",\"ନ,କ,ମ\"", "") + "]", &odia(), "2 answers"},
        BrokenLevel{"Odia journey with a median of three answers",
                    "[" + level("ମ,ନ,କ", "\"ମ,ନ\",\"କ,ମ\",\"ନ,କ,ମ\"", "") + "]", &odia(), "median level has 3 answers"},
        BrokenLevel{"Tamil answer made of two known words",
                    "[" + level("ப,ட,ம்,கா,ட்,டு", "\"ப,ட,ம்\",\"ப,ட,ம்,கா,ட்,டு\"", "\"கா,ட்,டு\"") + "]", &tamil(),
                    "\"படம்காட்டு\" is two words written together"},
        BrokenLevel{"Tamil answer joined with a doubled consonant",
                    "[" + level("ப,ட,ம்,க்,கா,ட்,டு", "\"ப,ட,ம்\",\"ப,ட,ம்,க்,கா,ட்,டு\"", "\"கா,ட்,டு\"") + "]", &tamil(),
                    "\"படம்க்காட்டு\" is two words written together"},
        BrokenLevel{"Tamil bonus word starting with a dead consonant",
                    "[" + level("ல்,க,ப", "\"க,ல்\",\"ப,க,ல்\"", "\"ல்,க\"") + "]", &tamil(),
                    "bonus word \"ல்க\" begins with a dead consonant"},
        BrokenLevel{"Bangla nukta under a ta (চমৎকার misspelt)",
                    "[" + level("চ,ম,ত়্কা,র", "\"চ,ম\",\"চ,ম,ত়্কা,র\"", "") + "]", findLanguage("bn"),
                    "answer \"চমত়্কার\" puts a nukta where the script takes none"},
        BrokenLevel{"Bangla nukta doubled", "[" + level("ক,ড়়্কা,ম", "\"ক,ম\",\"ক,ড়়্কা,ম\"", "") + "]", findLanguage("bn"),
                    "puts a nukta where the script takes none"},
        BrokenLevel{"nukta in Tamil, which writes none", "[" + level("க,ட,ல்", "\"க,ட\",\"க,ட,ல்\"", "\"க஼,ட\"") + "]",
                    &tamil(), "bonus word \"க஼ட\" puts a nukta where the script takes none"}));

// The letters that do take a nukta stay words: Bangla ড় ঢ় য়, Hindi क़ ज़ फ़ ड़, Odia ଡ଼ ୟ.
TEST(WordFileCheck, NuktaUnderTheLettersThatTakeItIsASpelling) {
    struct Case {
        const char* code;
        const char* word;
        bool misplaced;
    };
    const Case cases[] = {
        {"bn", "বড়", false}, {"bn", "নয়ন", false}, {"bn", "আষাঢ়", false}, {"bn", "চমত়্কার", true}, {"bn", "ক়", true},
        {"hi", "क़लम", false}, {"hi", "ज़रा", false}, {"hi", "फ़ल", false}, {"hi", "लड़का", false}, {"hi", "म़न", true},
        {"or", "ପଡ଼ା", false}, {"or", "ନୟନ", false}, {"or", "କ଼ର", true}, {"ta", "கடல்", false}, {"en", "CAT", false},
    };
    for (const Case& c : cases) EXPECT_EQ(hasMisplacedNukta(c.word, *findLanguage(c.code)), c.misplaced) << c.word;
}

TEST(WordFileCheck, LanguageRulesStayWithTheirLanguage) {
    // Two answers are fine outside Odia, and a Tamil answer whose halves are shorter than three letters
    // is one word; words written together are fine outside Tamil.
    const Problems shortHalves = checkWordFile("[" + level("க,ல்,ப,ல்", "\"க,ல்\",\"க,ல்,ப,ல்\"", "\"ப,ல்\"") + "]", tamil(), BlockList{});
    EXPECT_FALSE(test::mentions(shortHalves, ": 2 answers")) << shortHalves.text();
    EXPECT_FALSE(test::mentions(shortHalves, "written together")) << shortHalves.text();
    const std::string joined = "[" + level("C,A,T,S,U,P", "\"C,A,T\",\"C,A,T,S,U,P\"", "\"S,U,P\"") + "]";
    EXPECT_FALSE(test::mentions(checkWordFile(joined, english(), BlockList{}), "written together"));
}

TEST(WordFileCheck, LaterLevelMustAcceptWordsTheFileKnows) {
    // "AT" is a word of level 0; level 1 can spell it and must accept it.
    const std::string file = "[" + kGood + "," + level("C,A,T,S", "\"C,A,T\",\"C,A,T,S\"", "") + "]";
    const Problems p = checkWordFile(file, english(), BlockList{});
    EXPECT_TRUE(test::mentions(p, "level 1: formable word \"AT\"")) << p.text();
    EXPECT_FALSE(test::mentions(p, "level 0: formable")) << p.text();
}

TEST(WordFileCheck, JourneyNeverGetsEasierNorRepeats) {
    const std::string four = level("C,A,T,S", "\"A,T\",\"C,A,T\",\"C,A,T,S\"", "");
    const std::string file = "[" + kGood + "," + four + "," + kGood + "]";
    const Problems p = checkWordFile(file, english(), BlockList{});
    EXPECT_TRUE(test::mentions(p, "level 2: has fewer letters than the one before")) << p.text();
    EXPECT_TRUE(test::mentions(p, "level 2: repeats the letters of an earlier level")) << p.text();
    EXPECT_TRUE(test::mentions(p, "level 1: opening level")) << p.text();
}

TEST(BlockList, MatchesWordsAndStemsButNotComments) {
    const BlockList list = BlockList::parse("# a comment\n  bad \nstem*\n\n");
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(list.blocks("bad"));
    EXPECT_FALSE(list.blocks("badge"));
    EXPECT_TRUE(list.blocks("stemming"));
    EXPECT_FALSE(list.blocks("a comment"));
}

}  // namespace
}  // namespace content
