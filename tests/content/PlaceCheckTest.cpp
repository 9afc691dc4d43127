// The place checks must catch a broken map and translations that drift from it.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace content {
namespace {

using test::asset;
using test::edited;
using test::mentions;

TEST(PlaceMapCheck, CatchesMissingEntriesAndOrder) {
    const std::string map = asset("Regions_Data.json");
    const Problems region = checkPlaceMap(edited(map, [](auto& d) { d["India_Regions"]["Goa"].PopBack(); }));
    EXPECT_TRUE(mentions(region, "Goa: 4 regions")) << region.text();

    const Problems state = checkPlaceMap(edited(map, [](auto& d) {
        auto& states = d["Cntry_States"]["India"];
        for (auto it = states.Begin(); it != states.End(); ++it)
            if (std::string(it->GetString()) == "Telangana") {
                states.Erase(it);
                break;
            }
    }));
    EXPECT_TRUE(mentions(state, "India lacks the state \"Telangana\"")) << state.text();
    EXPECT_TRUE(mentions(state, "India: 17 entries")) << state.text();

    const Problems order = checkPlaceMap(edited(map, [](auto& d) { d["Countries"][0].Swap(d["Countries"][1]); }));
    EXPECT_TRUE(mentions(order, "Countries are not")) << order.text();
    EXPECT_TRUE(mentions(checkPlaceMap("{\"Countries\":"), "not a JSON object"));
}

class TeluguPlaces : public ::testing::Test {
protected:
    Problems check(const std::string& places, const std::string& strings) const {
        return checkPlaceTranslation(m_map, places, strings, *findLanguage("te"));
    }
    const std::string m_map = asset("Regions_Data.json");
    const std::string m_places = asset("RegionData/Telugu_Reg_Data.json");
    const std::string m_strings = asset("LocalData/Telugu_LocalizedData.json");
};

TEST_F(TeluguPlaces, ShippedFilesAgree) { EXPECT_TRUE(check(m_places, m_strings).ok()); }

TEST_F(TeluguPlaces, StartStatesMustBeShownAsPrinted) {
    const Problems p = check(edited(m_places, [](auto& d) {
        for (auto& s : d["Cntry_States"]["భారతదేశం"].GetArray())
            if (std::string(s.GetString()) == "తెలంగాణా") s = test::text("తెలంగాణ", d);
    }), m_strings);
    EXPECT_TRUE(mentions(p, "start state \"Telangana\"")) << p.text();
}

TEST_F(TeluguPlaces, ListsMustMatchTheEnglishOnesEntryForEntry) {
    const Problems shorter = check(edited(m_places, [](auto& d) { d["Cntry_States"]["జపాన్"].PopBack(); }), m_strings);
    EXPECT_TRUE(mentions(shorter, "Japan: 9 names, English has 10")) << shorter.text();

    const Problems english = check(edited(m_places, [](auto& d) { d["Cntry_States"]["జపాన్"][0] = test::text("Tokyo", d); }), m_strings);
    EXPECT_TRUE(mentions(english, "\"Tokyo\" is not written in the language's script")) << english.text();
}

TEST_F(TeluguPlaces, CountryKeysFollowTheLocalizedNames) {
    const Problems p = check(m_places, edited(m_strings, [](auto& d) { d["Japan"] = test::text("జపాను", d); }));
    EXPECT_TRUE(mentions(p, "Cntry_States/జపాను: missing")) << p.text();
}

}  // namespace
}  // namespace content
