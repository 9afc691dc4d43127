#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

/// The place lists of one country as the level map shows them: English names in map order beside the names
/// shown in the current language, used side by side by index.
struct PlaceLists {
    /// India: states (the language's start states first); other countries: places.
    std::vector<std::string> places;
    /// India only: the regions of the states, state after state in the order of `places`.
    std::vector<std::string> regions;
    std::vector<std::string> shownPlaces;
    std::vector<std::string> shownRegions;
};

/// Builds the level map's lists and the country picker's order from the place map files.
class LevelMapLists {
public:
    /// Returns the English start state of "India" in `language` (empty for ENGLISH and TELUGU).
    static std::string getLevelStartPlaceOnLang(const std::string& language);
    /// Returns the English names of the states "India" starts with in `language`, in order.
    static std::vector<std::string> getStartPlaces(const std::string& language);
    /// Returns the country picker order: "Countries" in file order, "India" moved to the end in ENGLISH.
    static std::vector<std::string> getCountryPickerOrder(const std::vector<std::string>& countries,
                                                          const std::string& language);
    /// Returns the map order of `parsed` as indices: the start states present in it first, then the rest in
    /// file order.
    static std::vector<size_t> getStateOrder(const std::vector<std::string>& parsed,
                                             const std::vector<std::string>& starts);

    /// Builds the lists of `country` in `language` from the parsed place map and, unless ENGLISH, the parsed
    /// translated place file (`translated` may be null) where the country is named `translatedCountry`.
    static PlaceLists build(const std::string& country, const std::string& language,
                            const rapidjson::Value& regions, const rapidjson::Value* translated,
                            const std::string& translatedCountry);
    /// Builds the lists of `country` in the current language from the asset files.
    static PlaceLists load(const std::string& country);
};
