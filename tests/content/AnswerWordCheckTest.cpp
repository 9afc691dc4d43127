// The answer check holds every answer to the dictionary's own verdict and our reviewed lists.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace content {
namespace {

// A Malayalam level: മലനിരകളി is only a stem that the dictionary expands to മലനിരകളിൽ ("in the hills").
const std::string kLevels =
    "[{\"L\":\"മ,ല,നി,ര,ക,ളി,ൽ\",\"W\":[\"മ,ല\",\"മ,ല,നി,ര,ക,ളി\",\"മ,ല,നി,ര,ക,ളി,ൽ\"],\"B\":[\"ക,ല\"]},"
    " {\"L\":\"വ,ട,ക\",\"W\":[\"വ,ട\",\"ക,ട\"],\"B\":[]}]";

TEST(AnswerWordCheck, RefusesAStemTheDictionaryDoesNotAcceptWhole) {
    const Language& ml = *findLanguage("ml");
    // The recorded verdict names the whole words; the reviewed list adds വട, which the dictionary lacks.
    std::set<std::string> words = readWordSet("# verdict\nമല\nമലനിരകളിൽ\nകട\n");
    words.merge(readWordSet("# everyday words\nവട ചായ\n"));
    const Problems p = checkAnswersAreWords(kLevels, ml, words);
    ASSERT_EQ(p.items.size(), 1u) << p.text();
    EXPECT_TRUE(test::mentions(p, "\"മലനിരകളി\" is no word")) << p.text();
    EXPECT_TRUE(checkAnswersAreWords(kLevels, ml, readWordSet("മല മലനിരകളിൽ മലനിരകളി കട വട")).ok());
}

TEST(AnswerWordCheck, NamesEachRefusedWordOnceAndRefusesABrokenFile) {
    const Language& ml = *findLanguage("ml");
    const std::string twice = "[{\"L\":\"വ,ട\",\"W\":[\"വ,ട\"]},{\"L\":\"ട,വ\",\"W\":[\"വ,ട\"]}]";
    EXPECT_EQ(checkAnswersAreWords(twice, ml, {}).items.size(), 1u);
    EXPECT_TRUE(test::mentions(checkAnswersAreWords("{", ml, {}), "not a JSON array"));
    EXPECT_TRUE(readWordSet("# only a comment\n\n").empty());
}

}  // namespace
}  // namespace content
