// The daily pools: every shipped one passes, and the check catches what would make a puzzle too easy or repeated.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace content {
namespace {

// Pastes its arguments in without escaping. Letters are bare, while each answer brings its own
// quotes: level("A,R,T", "\"R,A,T\"") gives {"L":"A,R,T","W":["R,A,T"],"B":[]}.
std::string level(const std::string& letters, const std::string& answers, const std::string& bonus = "") {
    return "{\"L\":\"" + letters + "\",\"W\":[" + answers + "],\"B\":[" + bonus + "]}";
}

// STARE spells all of these, and no other word of the fixture.
const std::string kStare = level("S,T,A,R,E", "\"A,R,T\",\"E,A,T\",\"R,A,T\",\"S,E,A\",\"S,T,A,R\",\"S,T,A,R,E\"");
// One three-letter level with two answers, so the five-letter puzzle is clearly harder, and ART
// and RAT are words the pool's puzzles are expected to know.
const std::string kJourney = "[" + level("A,R,T", "\"A,R,T\",\"R,A,T\"") + "]";

// Adds the outer brackets itself, so the pool may be one puzzle or several joined by commas. TAR
// is the one blocked word.
Problems check(const std::string& pool) {
    return checkDailyFile("[" + pool + "]", kJourney, *findLanguage("en"), BlockList::parse("tar\n"));
}

TEST(DailyPoolCheck, SoundPuzzleOnlyLacksTheYear) {
    Problems p = check(kStare);
    EXPECT_TRUE(test::mentions(p, "fewer than 365")) << p.text();
    // Exactly one problem shows that the fixture breaks no other rule. The cases below start from
    // it and spoil one thing.
    EXPECT_EQ(p.items.size(), 1u) << p.text();
}

// Each case looks only for its own message, because a short pool also reports the missing year.
// The repeated wheel has the same letters in another order, E,R,A,T,S after S,T,A,R,E, so the
// order must not matter to the check.
TEST(DailyPoolCheck, CatchesEasyRepeatedOrIncompletePuzzles) {
    const struct {
        const char* what;
        std::string pool;
        const char* problem;
    } cases[] = {
        {"four letters", level("S,T,A,R", "\"A,R,T\",\"R,A,T\",\"S,A,T\",\"T,A,R,S\",\"S,T,A,R\""), "fewer than 5 letters"},
        {"four answers", level("S,T,A,R,E", "\"A,R,T\",\"E,A,T\",\"R,A,T\",\"S,T,A,R,E\""), "fewer than 5 answers"},
        {"the same wheel twice", kStare + "," + level("E,R,A,T,S", "\"A,R,T\",\"E,A,T\",\"R,A,T\",\"S,E,A\",\"S,T,A,R,E\""),
         "repeats the letters"},
        {"a journey word left out", level("S,T,A,R,E", "\"E,A,T\",\"R,A,T\",\"S,E,A\",\"S,T,A,R\",\"S,T,A,R,E\""),
         "formable word \"ART\""},
        {"no answer of all letters", level("S,T,A,R,E", "\"A,R,T\",\"E,A,T\",\"R,A,T\",\"S,E,A\",\"S,T,A,R\""),
         "no answer uses all letters"},
        {"a refused word", level("S,T,A,R,E", "\"A,R,T\",\"E,A,T\",\"R,A,T\",\"S,E,A\",\"S,T,A,R,E\"", "\"T,A,R\""),
         "blocked word"},
    };
    for (const auto& c : cases) EXPECT_TRUE(test::mentions(check(c.pool), c.problem)) << c.what << "\n" << check(c.pool).text();
}

TEST(DailyPoolCheck, PuzzlesMustBeHarderThanTheJourney) {
    // A journey of seven-letter levels with eight answers is harder than the five-letter puzzle.
    const std::string hard = "[" + level("S,T,A,R,E,D,L", "\"A,R,T\",\"R,A,T\",\"E,A,T\",\"S,E,A\",\"S,T,A,R\",\"D,A,R,T\","
                                                     "\"L,A,S,T\",\"S,T,A,R,E,D,L\"") + "]";
    // Calls the check directly because check() always brings the easy journey.
    const Problems p = checkDailyFile("[" + kStare + "]", hard, *findLanguage("en"), BlockList{});
    EXPECT_TRUE(test::mentions(p, "not harder than the journey")) << p.text();
}

class ShippedDailyPool : public ::testing::TestWithParam<Language> {};

TEST_P(ShippedDailyPool, KeepsEveryPuzzleRuleForAYear) {
    const Language& lang = GetParam();
    const BlockList blocked = BlockList::parse(test::source("tools/content/blocklist/" + std::string(lang.code) + ".txt"));
    DailyFileStats stats;
    const Problems p = checkDailyFile(test::asset("Data/" + dailyFileOf(lang)), test::asset("Data/" + std::string(lang.wordFile)),
                                      lang, blocked, &stats);
    EXPECT_TRUE(p.ok()) << p.text();
    EXPECT_GE(stats.puzzles, minDailyPool(lang));
    // Strictly greater: a pool whose puzzles average just as many answers as the journey's levels
    // fails.
    EXPECT_GT(stats.meanAnswers, stats.journeyAnswers);
}

// The generator names each test after its language. Google Test accepts only unique names made of
// letters, digits and underscores, so a language name must keep to that.
INSTANTIATE_TEST_SUITE_P(AllLanguages, ShippedDailyPool, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content
