#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

/// Reading of the place map (Regions_Data.json) and its translated siblings. Every accessor survives any JSON:
/// members of the wrong type read as absent, entries that are not strings read as empty names (so lists used
/// side by side by index stay aligned).
class PlaceMapFile {
public:
    /// The place map's asset name.
    static constexpr const char* kRegionsFile = "Regions_Data.json";

    /// Returns the text of the place map, empty when it is missing or unreadable.
    static std::string readRegionsText();
    /// Parses `text` into `doc`; returns false on a parse error or when the root is not an object.
    static bool parse(const std::string& text, rapidjson::Document& doc);

    /// Returns the "Countries" strings in file order (empty when missing or not an array).
    static std::vector<std::string> countries(const rapidjson::Value& doc);
    /// Returns Cntry_States[`country`]: state names for India, place names otherwise.
    static std::vector<std::string> states(const rapidjson::Value& doc, const std::string& country);
    /// Returns `<regionsOf>_Regions`[`state`]: the region names of one state.
    static std::vector<std::string> regions(const rapidjson::Value& doc, const std::string& regionsOf,
                                            const std::string& state);
    /// Returns the level count of `country`: its entries in Cntry_States, five per state for "India".
    static int levelCount(const rapidjson::Value& doc, const std::string& country);

    /// Returns the translated place file of a language ("RegionData/..."), empty for "ENGLISH" and unknown names.
    static std::string translatedFileForLanguage(const std::string& language);

private:
    static std::vector<std::string> stringsOf(const rapidjson::Value& array);
    static const rapidjson::Value* member(const rapidjson::Value& object, const std::string& name);
};
