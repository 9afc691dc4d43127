/*
 * Checks the English map of countries, states and regions, and then a translation of it. The
 * English check fixes the countries and the size of each list, and can pass level counts on to the
 * achievement check. The translation check pairs entries by position and finds a translated list
 * under the localized name of its country or state. Both read lists through one helper that
 * reports bad entries and returns the rest, so a fault in one list does not stop the others from
 * being checked.
 */
#include <algorithm>
#include <set>

#include "CheckCommon.h"
#include "ContentCheck.h"
#include "Syllables.h"

namespace content {
namespace {

// India's levels are its regions, 18 * 5 = 90, while in the other countries each of the ten places
// is one level.
constexpr size_t kIndiaStates = 18, kRegionsPerState = 5, kPlacesPerCountry = 10;

// The english text must be spelled exactly as in the place map, "Orissa" for example, because it
// is found by plain comparison. The language must equal the upper-case name in kLanguages.
struct StartState {
    std::string_view language, english, shown;
};

// The Indian state each language's journey starts with, as the level map shows it.
constexpr StartState kStartStates[] = {
    {"HINDI", "Delhi", "दिल्ली"},          {"KANNADA", "Karnataka", "ಕರ್ನಾಟಕ"},
    {"TELUGU", "Andhra Pradesh", "ఆంధ్ర ప్రదేశ్"}, {"TELUGU", "Telangana", "తెలంగాణా"},
    {"TAMIL", "Tamil Nadu", "தமிழ்நாடு"},    {"MALAYALAM", "Kerala", "കേരളം"},
    {"MARATHI", "Maharastra", "महाराष्ट्र"},  {"BANGLA", "WestBengal", "পশ্চিমবঙ্গ"},
    {"ODIA", "Orissa", "ଓଡିଶା"},            {"GUJARATI", "Gujarat", "ગુજરાત"},
};

// Reads an array of non-empty, distinct strings; problems name `where`.
std::vector<std::string> names(const rapidjson::Value* v, const std::string& where, Problems& p) {
    // Entries that are not strings or are empty are left out, while duplicates are reported and
    // kept. A dropped entry thus shortens the list and moves later ones forward, which matters to
    // callers that compare by position.
    std::vector<std::string> out;
    if (!v || !v->IsArray()) {
        p.add(where + ": missing or not an array");
        return out;
    }
    std::set<std::string> seen;
    for (const auto& s : v->GetArray()) {
        if (!s.IsString() || s.GetStringLength() == 0) {
            p.add(where + ": an entry is not a non-empty string");
            continue;
        }
        out.emplace_back(s.GetString());
        if (!seen.insert(out.back()).second) p.add(where + ": \"" + out.back() + "\" twice");
    }
    return out;
}

// Gives nullptr both for a missing name and for a value that is not an object, so callers can look
// up without testing the type first. The pointer refers into the document and is valid only while
// that lives.
const rapidjson::Value* member(const rapidjson::Value& obj, const std::string& name) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(rapidjson::Value(name.c_str(), static_cast<rapidjson::SizeType>(name.size())));
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

bool inScript(const std::string& name, const Language& lang) {
    std::u32string cps;
    if (!decodeUtf8(name, cps)) return false;
    // Each script takes 0x80 code points from its base, for Tamil 0x0B80 to 0x0BFF. Spaces,
    // hyphens and the zero-width joiner and non-joiner pass as well, since names in these scripts
    // may need them. Latin letters and ASCII digits fail for any language with a non-zero base.
    for (char32_t c : cps)
        if (c != ' ' && c != '-' && (c < lang.scriptBase || c >= lang.scriptBase + 0x80) && c != 0x200C && c != 0x200D)
            return false;
    return true;
}

}  // namespace

// The order matters beyond this file's check of "Countries": the country achievements are
// generated in the same order and compared by position.
const std::vector<std::string>& baseCountries() {
    static const std::vector<std::string> kCountries{"India",     "America", "Australia", "England", "Russia", "Indonesia",
                                                     "Japan",     "Brazil",  "France",    "Canada",  "Germany"};
    return kCountries;
}

Problems checkPlaceMap(const std::string& json, std::map<std::string, int>* levelCounts) {
    Problems p;
    rapidjson::Document doc;
    if (!parseJson(json, doc) || !doc.IsObject()) {
        p.add("place map is not a JSON object");
        return p;
    }
    if (names(member(doc, "Countries"), "Countries", p) != baseCountries()) p.add("Countries are not the journey's eleven in order");
    const rapidjson::Value* states = member(doc, "Cntry_States");
    for (const std::string& country : baseCountries()) {
        // When "Cntry_States" is missing, each country gets a null list and is reported, and its
        // level count becomes 0.
        const auto list = names(states ? member(*states, country) : nullptr, "Cntry_States/" + country, p);
        const size_t want = country == "India" ? kIndiaStates : kPlacesPerCountry;
        if (list.size() != want) p.add(country + ": " + std::to_string(list.size()) + " entries, want " + std::to_string(want));
        // The count comes from the list as found, not from the wanted size. For India it assumes
        // five regions in each state; a state with another number is reported separately below.
        if (levelCounts) (*levelCounts)[country] = static_cast<int>(list.size() * (country == "India" ? kRegionsPerState : 1));
        if (country != "India") continue;
        // The states of all languages are looked for here, as this one English map serves every
        // journey.
        for (const StartState& s : kStartStates)
            if (std::find(list.begin(), list.end(), s.english) == list.end()) p.add("India lacks the state \"" + std::string(s.english) + "\"");
        const rapidjson::Value* regions = member(doc, "India_Regions");
        // Collects the regions of all states, so a name used in two different states is found;
        // names() sees only repeats within one list.
        std::set<std::string> allRegions;
        for (const std::string& state : list) {
            const auto r = names(regions ? member(*regions, state) : nullptr, "India_Regions/" + state, p);
            if (r.size() != kRegionsPerState) p.add(state + ": " + std::to_string(r.size()) + " regions");
            for (const std::string& name : r)
                if (!allRegions.insert(name).second) p.add("region \"" + name + "\" in two states");
        }
        // The lookups above find listed states that have no regions. Comparing the counts also
        // brings out members that belong to no listed state.
        if (regions && regions->IsObject() && regions->MemberCount() != list.size()) p.add("India_Regions has states that Cntry_States lacks");
    }
    return p;
}

Problems checkPlaceTranslation(const std::string& englishMap, const std::string& translated,
                               const std::string& languageStrings, const Language& lang) {
    Problems p;
    rapidjson::Document en, tr, strings;
    // The English map is not tested for being an object here, because member() returns nullptr for
    // anything else and the Cntry_States test below then reports it.
    if (!parseJson(englishMap, en) || !parseJson(translated, tr) || !tr.IsObject() ||
        !parseJson(languageStrings, strings) || !strings.IsObject()) {
        p.add(std::string(lang.name) + ": place or string file is not a JSON object");
        return p;
    }
    const std::string at = std::string(lang.name) + ": ";
    const rapidjson::Value* enStates = member(en, "Cntry_States");
    const rapidjson::Value* trStates = member(tr, "Cntry_States");
    if (!enStates || !trStates || !trStates->IsObject()) {
        p.add(at + "Cntry_States missing");
        return p;
    }
    // The loop looks up only the expected keys, so an additional country in the translation would
    // show up in this count alone.
    if (trStates->MemberCount() != baseCountries().size()) p.add(at + "Cntry_States does not have one member per country");
    for (const std::string& country : baseCountries()) {
        const rapidjson::Value* shownName = member(strings, country);
        if (!shownName || !shownName->IsString()) {
            p.add(at + "no localized name for " + country);
            continue;
        }
        // The translated map is keyed by the country's name as the string file shows it, not by
        // the English name. Changing that name in one file without the other makes the list count
        // as missing.
        const std::string key = shownName->GetString();
        // Takes the problems of the English lists and drops them, as they belong to checkPlaceMap
        // and would otherwise come up again for each language.
        Problems ignore;
        const auto enList = names(member(*enStates, country), country, ignore);
        const auto trList = names(member(*trStates, key), at + "Cntry_States/" + key, p);
        if (trList.size() != enList.size()) p.add(at + country + ": " + std::to_string(trList.size()) + " names, English has " + std::to_string(enList.size()));
        for (const std::string& n : trList)
            if (!inScript(n, lang)) p.add(at + "\"" + n + "\" is not written in the language's script");
        if (country != "India") continue;
        // Telugu has two rows and both are checked; a language without a row passes through with
        // nothing to compare.
        for (const StartState& s : kStartStates) {
            if (s.language != lang.name) continue;
            const auto e = std::find(enList.begin(), enList.end(), s.english);
            // The position in the English list is where the translation must hold the same state.
            // If "Kerala" stands at index 3, the fourth translated name must be the Malayalam one.
            // The tests below run in this order so that trList is read only at a valid index.
            const size_t i = static_cast<size_t>(e - enList.begin());
            if (e == enList.end() || i >= trList.size() || trList[i] != s.shown)
                p.add(at + "start state \"" + std::string(s.english) + "\" is not shown as \"" + std::string(s.shown) + "\"");
        }
        const rapidjson::Value* enRegions = member(en, "India_Regions");
        const rapidjson::Value* trRegions = member(tr, "India_Regions");
        // States are paired by position up to the shorter list, since a difference in length has
        // been reported already. Regions are then looked up under the state's name in each map's
        // own language.
        for (size_t i = 0; i < trList.size() && i < enList.size(); ++i) {
            const auto enR = names(enRegions ? member(*enRegions, enList[i]) : nullptr, enList[i], ignore);
            const auto trR = names(trRegions ? member(*trRegions, trList[i]) : nullptr, at + "India_Regions/" + trList[i], p);
            // The number of regions is measured against the English state, not against the fixed
            // five, so a wrong English list is not blamed on the translation.
            if (trR.size() != enR.size()) p.add(at + trList[i] + ": " + std::to_string(trR.size()) + " regions");
            for (const std::string& n : trR)
                if (!inScript(n, lang)) p.add(at + "\"" + n + "\" is not written in the language's script");
        }
    }
    return p;
}

}  // namespace content
