/*
 * Turns the place map into index-aligned lists for the level map, with English names beside the
 * names shown in the current language. load parses the files and hands them to build, which works
 * out one order of indices from the English states and applies it to both the English and the
 * translated list. For India the regions are then gathered state by state in that same order. A
 * translation that is missing or of a different length gives way to the English names, so a shown
 * list is not shorter than its English one.
 */
#include "world/LevelMapLists.h"

#include "app/Globals.h"
#include "localisation/LanguageTranslator.h"
#include "world/AssetText.h"
#include "world/PlaceMapFile.h"

#include <algorithm>
#include <map>

namespace {

// Each index must be below list.size(), since the lookup is unchecked; build meets this by
// comparing the two lengths before it reorders the translated list.
template <typename T>
std::vector<T> reorder(const std::vector<T>& list, const std::vector<size_t>& order) {
    std::vector<T> out;
    out.reserve(order.size());
    for (size_t index : order) out.push_back(list[index]);
    return out;
}

std::vector<std::string> regionsOf(const rapidjson::Value& doc, const std::string& country,
                                   const std::vector<std::string>& states) {
    std::vector<std::string> out;
    for (const auto& state : states) {
        // A state without regions adds nothing and leaves no gap, while describeLevelOpening finds
        // the state by dividing by five, so the two agree only with five regions per state.
        auto regions = PlaceMapFile::regions(doc, country, state);
        out.insert(out.end(), regions.begin(), regions.end());
    }
    return out;
}

} // namespace

std::string LevelMapLists::getLevelStartPlaceOnLang(const std::string& language) {
    static const std::map<std::string, std::string> starts = {
        {"HINDI", "Delhi"},         {"KANNADA", "Karnataka"}, {"TAMIL", "Tamil Nadu"},
        {"MALAYALAM", "Kerala"},    {"MARATHI", "Maharastra"}, {"BANGLA", "WestBengal"},
        {"ODIA", "Orissa"},         {"GUJARATI", "Gujarat"},
    };
    const auto it = starts.find(language);
    return it == starts.end() ? std::string() : it->second;
}

std::vector<std::string> LevelMapLists::getStartPlaces(const std::string& language) {
    if (language == "TELUGU") return {"Andhra Pradesh", "Telangana"};
    const std::string start = getLevelStartPlaceOnLang(language);
    return start.empty() ? std::vector<std::string>{} : std::vector<std::string>{start};
}

std::vector<std::string> LevelMapLists::getCountryPickerOrder(const std::vector<std::string>& countries,
                                                              const std::string& language) {
    if (language != "ENGLISH") return countries;
    // With India, America, Nepal in the file, the result is America, Nepal, India. Repeated India
    // entries end up as one.
    std::vector<std::string> order;
    bool hasIndia = false;
    for (const auto& country : countries) {
        if (country == "India") hasIndia = true;
        else order.push_back(country);
    }
    if (hasIndia) order.push_back("India");
    return order;
}

// For parsed Assam, Telangana, Bihar, Andhra Pradesh and the two TELUGU starts, the first loop
// gives 3, 1 and the second adds 0, 2.
std::vector<size_t> LevelMapLists::getStateOrder(const std::vector<std::string>& parsed,
                                                 const std::vector<std::string>& starts) {
    std::vector<size_t> order;
    std::vector<bool> taken(parsed.size(), false);
    // A start state the file does not list is skipped: it would be a page without levels.
    for (const auto& start : starts) {
        const auto it = std::find(parsed.begin(), parsed.end(), start);
        if (it == parsed.end()) continue;
        const size_t index = static_cast<size_t>(it - parsed.begin());
        if (!taken[index]) order.push_back(index);
        taken[index] = true;
    }
    for (size_t i = 0; i < parsed.size(); ++i)
        if (!taken[i] && std::find(starts.begin(), starts.end(), parsed[i]) == starts.end()) order.push_back(i);
    return order;
}

PlaceLists LevelMapLists::build(const std::string& country, const std::string& language,
                                const rapidjson::Value& regions, const rapidjson::Value* translated,
                                const std::string& translatedCountry) {
    PlaceLists lists;
    const auto parsed = PlaceMapFile::states(regions, country);
    const bool india = country == "India";
    const auto order = india ? getStateOrder(parsed, getStartPlaces(language)) : getStateOrder(parsed, {});
    lists.places = reorder(parsed, order);
    if (india) lists.regions = regionsOf(regions, country, lists.places);

    if (language != "ENGLISH" && translated) {
        const auto shownParsed = PlaceMapFile::states(*translated, translatedCountry);
        // The translated list follows the English one entry for entry, so it takes the same order.
        if (shownParsed.size() == parsed.size()) {
            lists.shownPlaces = reorder(shownParsed, order);
            // The region lookup keeps the English country in its key but uses translated state
            // names, unlike the state lookup above, which uses translatedCountry.
            if (india) lists.shownRegions = regionsOf(*translated, country, lists.shownPlaces);
        }
    }
    if (lists.shownPlaces.size() < lists.places.size()) lists.shownPlaces = lists.places;
    if (lists.shownRegions.size() < lists.regions.size()) lists.shownRegions = lists.regions;
    return lists;
}

PlaceLists LevelMapLists::load(const std::string& country) {
    rapidjson::Document regions;
    if (!PlaceMapFile::parse(PlaceMapFile::readRegionsText(), regions)) return {};
    rapidjson::Document translated;
    const std::string file = PlaceMapFile::translatedFileForLanguage(me_Language);
    const bool haveTranslation = !file.empty() && PlaceMapFile::parse(AssetText::read(file), translated);
    const std::string shownCountry =
        haveTranslation ? LanguageTranslator::getInstance()->getTranslatorStringWithTag(country) : country;
    return build(country, me_Language, regions, haveTranslation ? &translated : nullptr, shownCountry);
}
