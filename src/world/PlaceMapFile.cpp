/*
 * Reads country, state and region names out of parsed place map JSON. Lookups go through member,
 * which yields null for an absent name or a value that is not an object, and stringsOf, which
 * turns an array into names; a failed step therefore ends in an empty list. The same accessors
 * serve the English map and the translated files, with the caller giving the names used as keys.
 */
#include "world/PlaceMapFile.h"

#include "app/JsonText.h"
#include "world/AssetText.h"

#include <map>

std::string PlaceMapFile::readRegionsText() { return AssetText::read(kRegionsFile); }

bool PlaceMapFile::parse(const std::string& text, rapidjson::Document& doc) {
    return parseJsonText(text, doc) && doc.IsObject();
}

// The returned pointer refers into the document, so it is valid only while that document lives
// unchanged. StringRef does not copy the name, which is enough for a search that ends within this
// call.
const rapidjson::Value* PlaceMapFile::member(const rapidjson::Value& object, const std::string& name) {
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(rapidjson::StringRef(name.c_str(), name.size()));
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// An entry that is not a string keeps its slot as an empty name: "A", 3, "B" gives "A", "", "B".
// Dropping it would shift later names against the other lists.
std::vector<std::string> PlaceMapFile::stringsOf(const rapidjson::Value& array) {
    std::vector<std::string> out;
    if (!array.IsArray()) return out;
    out.reserve(array.Size());
    for (const auto& entry : array.GetArray())
        out.emplace_back(entry.IsString() ? std::string(entry.GetString(), entry.GetStringLength()) : std::string());
    return out;
}

std::vector<std::string> PlaceMapFile::countries(const rapidjson::Value& doc) {
    std::vector<std::string> out;
    const auto* list = member(doc, "Countries");
    if (!list || !list->IsArray()) return out;
    // A country is known only by its name: entries that are not strings cannot name one.
    for (const auto& entry : list->GetArray())
        if (entry.IsString()) out.emplace_back(entry.GetString(), entry.GetStringLength());
    return out;
}

std::vector<std::string> PlaceMapFile::states(const rapidjson::Value& doc, const std::string& country) {
    const auto* all = member(doc, "Cntry_States");
    const auto* list = all ? member(*all, country) : nullptr;
    return list ? stringsOf(*list) : std::vector<std::string>{};
}

std::vector<std::string> PlaceMapFile::regions(const rapidjson::Value& doc, const std::string& regionsOf,
                                               const std::string& state) {
    const auto* all = member(doc, regionsOf + "_Regions");
    const auto* list = all ? member(*all, state) : nullptr;
    return list ? stringsOf(*list) : std::vector<std::string>{};
}

int PlaceMapFile::levelCount(const rapidjson::Value& doc, const std::string& country) {
    // Blank entries count as well, because states keeps their slots. For India, 28 entries give 28
    // * 5 = 140 levels.
    const int entries = static_cast<int>(states(doc, country).size());
    return country == "India" ? entries * 5 : entries;
}

std::string PlaceMapFile::translatedFileForLanguage(const std::string& language) {
    static const std::map<std::string, std::string> files = {
        {"KANNADA", "RegionData/Kan_Reg_Data.json"},      {"HINDI", "RegionData/Hindi_Reg_Data.json"},
        {"MALAYALAM", "RegionData/Mal_Reg_Data.json"},    {"MARATHI", "RegionData/Marathi_Reg_Data.json"},
        {"ODIA", "RegionData/Odia_Reg_Data.json"},        {"TAMIL", "RegionData/Tamil_Reg_Data.json"},
        {"TELUGU", "RegionData/Telugu_Reg_Data.json"},    {"GUJARATI", "RegionData/Gj_Reg_Data.json"},
        {"BANGLA", "RegionData/Bangla_Reg_Data.json"},
    };
    const auto it = files.find(language);
    return it == files.end() ? std::string() : it->second;
}
