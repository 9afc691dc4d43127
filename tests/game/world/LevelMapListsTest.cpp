/*
 * Checks how LevelMapLists turns a parsed place map into the place and region lists of one
 * language, and how it orders the country picker. The tests parse small JSON texts in memory, so
 * they need no asset files. The English document sets the order and the optional translated one is
 * matched to it by index, which is why both fixtures list their Indian states in the same order.
 * The last argument of build is the country's name as the translated document spells it.
 */
#include "world/LevelMapLists.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

rapidjson::Document parse(const char* text) {
    rapidjson::Document doc;
    doc.Parse(text);
    return doc;
}

const char* const kIndia = R"({
  "Countries": ["India", "America", "Japan"],
  "Cntry_States": {"India": ["A", "Delhi", "B", "Andhra Pradesh", "Telangana"], "America": ["P1", "P2"]},
  "India_Regions": {
    "A": ["a1", "a2", "a3", "a4", "a5"], "Delhi": ["d1", "d2", "d3", "d4", "d5"], "B": ["b1", "b2", "b3", "b4", "b5"],
    "Andhra Pradesh": ["ap1", "ap2", "ap3", "ap4", "ap5"], "Telangana": ["t1", "t2", "t3", "t4", "t5"]
  }
})";

const char* const kHindi = R"({
  "Cntry_States": {"भारत": ["अ", "दिल्ली", "ब", "आंध्र", "तेलंगाना"], "अमेरिका": ["प1"]},
  "India_Regions": {
    "अ": ["अ1", "अ2", "अ3", "अ4", "अ5"], "दिल्ली": ["द1", "द2", "द3", "द4", "द5"], "ब": ["ब1", "ब2", "ब3", "ब4", "ब5"],
    "आंध्र": ["आ1", "आ2", "आ3", "आ4", "आ5"], "तेलंगाना": ["त1", "त2", "त3", "त4", "त5"]
  }
})";

TEST(LevelMapListsTest, IndiaStartsWithTheLanguagesHomeStates) {
    const auto regions = parse(kIndia);
    struct Case {
        const char* language;
        Names places;
    };
    const Case cases[] = {
        {"ENGLISH", {"A", "Delhi", "B", "Andhra Pradesh", "Telangana"}},
        {"HINDI", {"Delhi", "A", "B", "Andhra Pradesh", "Telangana"}},
        {"TELUGU", {"Andhra Pradesh", "Telangana", "A", "Delhi", "B"}},
        // A home state the file does not list adds no page.
        {"TAMIL", {"A", "Delhi", "B", "Andhra Pradesh", "Telangana"}},
    };
    for (const Case& c : cases) {
        const PlaceLists lists = LevelMapLists::build("India", c.language, regions, nullptr, "India");
        EXPECT_EQ(lists.places, c.places) << c.language;
        // ASSERT, not EXPECT: regions[6] is read below and would run past the end of a shorter
        // list.
        ASSERT_EQ(lists.regions.size(), 25u) << c.language;
        EXPECT_EQ(lists.shownPlaces, lists.places) << "untranslated lists fall back to English";
    }
    const PlaceLists hindi = LevelMapLists::build("India", "HINDI", regions, nullptr, "India");
    // Level 7 is region index 6: the second region of the second page.
    EXPECT_EQ(hindi.regions[6], "a2");
    // Five regions share a page, so 6 / 5 = 1 picks the second place. In Hindi that is A, because
    // Delhi has moved to the front.
    EXPECT_EQ(hindi.places[6 / 5], "A");
}

TEST(LevelMapListsTest, TranslatedNamesFollowTheEnglishOrder) {
    const auto regions = parse(kIndia);
    const auto translated = parse(kHindi);
    const PlaceLists lists = LevelMapLists::build("India", "HINDI", regions, &translated, "भारत");
    EXPECT_EQ(lists.shownPlaces, (Names{"दिल्ली", "अ", "ब", "आंध्र", "तेलंगाना"}));
    ASSERT_EQ(lists.shownRegions.size(), 25u);
    EXPECT_EQ(lists.shownRegions[0], "द1");
    // Delhi takes indices 0 to 4 and the translated A takes 5 to 9, so index 6 is A's second
    // region, although the translated file lists that state first.
    EXPECT_EQ(lists.shownRegions[6], "अ2");

    // A translated list of another length cannot be matched by index: the English names are shown.
    const PlaceLists america = LevelMapLists::build("America", "HINDI", regions, &translated, "अमेरिका");
    EXPECT_EQ(america.places, (Names{"P1", "P2"}));
    EXPECT_EQ(america.shownPlaces, america.places);
    // The region table of the fixture holds only India's states, so America has places but no
    // regions.
    EXPECT_TRUE(america.regions.empty());
}

TEST(LevelMapListsTest, DamagedFilesGiveEmptyOrEnglishLists) {
    const auto regions = parse(R"({"Cntry_States": {"India": ["A", 5, null]}, "India_Regions": {"A": "x"}})");
    const auto translated = parse(R"({"Cntry_States": {"भारत": 3}})");
    const PlaceLists lists = LevelMapLists::build("India", "HINDI", regions, &translated, "भारत");
    // Entries that are not strings become empty names instead of being dropped, so the list keeps
    // its length and later entries would keep their index.
    EXPECT_EQ(lists.places, (Names{"A", "", ""}));
    EXPECT_TRUE(lists.regions.empty());
    EXPECT_EQ(lists.shownPlaces, lists.places);
    const auto notAnObject = parse("[1]");
    // A root that is not an object has no members to look up, so it has to give empty lists
    // without a member lookup.
    EXPECT_TRUE(LevelMapLists::build("India", "ENGLISH", notAnObject, nullptr, "India").places.empty());
}

TEST(LevelMapListsTest, CountryPickerMovesIndiaLastOnlyInEnglish) {
    const Names countries{"India", "America", "C"};
    // India moves to the end and the others keep their relative order. A list without India comes
    // back as it was.
    EXPECT_EQ(LevelMapLists::getCountryPickerOrder(countries, "ENGLISH"), (Names{"America", "C", "India"}));
    EXPECT_EQ(LevelMapLists::getCountryPickerOrder(countries, "HINDI"), countries);
    EXPECT_EQ(LevelMapLists::getCountryPickerOrder({"America"}, "ENGLISH"), Names{"America"});
}

} // namespace
