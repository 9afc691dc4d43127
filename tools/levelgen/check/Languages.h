#pragma once
// The ten play languages and the asset files that belong to each.

#include <array>
#include <string_view>

namespace content {

/// Everything the content tools need to know about one play language.
struct Language {
    std::string_view name;        ///< upper-case language name used by the game
    std::string_view code;        ///< dictionary code ("en" for the English word lists)
    std::string_view wordFile;    ///< level word list under assets/Data/
    std::string_view stringFile;  ///< localized strings under assets/LocalData/
    std::string_view placeFile;   ///< translated place map under assets/RegionData/ (empty for English)
    char32_t scriptBase;          ///< first code point of the script's Unicode block (0 for Latin)
    bool joinsConjuncts;          ///< a virama between consonants joins them into one written syllable
};

inline constexpr std::array<Language, 10> kLanguages{{
    {"ENGLISH", "en", "English_Data.json", "En_LocalizedData.json", "", 0, false},
    {"HINDI", "hi", "Hindi_Data.json", "Hindi_LocalizedData.json", "Hindi_Reg_Data.json", 0x0900, true},
    {"KANNADA", "kn", "Kannada_Data.json", "Kannada_LocalizedData.json", "Kan_Reg_Data.json", 0x0C80, true},
    {"TELUGU", "te", "Telugu_Data.json", "Telugu_LocalizedData.json", "Telugu_Reg_Data.json", 0x0C00, true},
    // The Tamil pulli is written visibly and ends the syllable.
    {"TAMIL", "ta", "Tamil_Data.json", "Tamil_LocalizedData.json", "Tamil_Reg_Data.json", 0x0B80, false},
    {"MALAYALAM", "ml", "Malayalam_Data.json", "Malayalam_LocalizedData.json", "Mal_Reg_Data.json", 0x0D00, true},
    {"MARATHI", "mr", "Marathi_Data.json", "Marathi_LocalizedData.json", "Marathi_Reg_Data.json", 0x0900, true},
    {"BANGLA", "bn", "Bengali_Data.json", "Bengali_LocalizedData.json", "Bangla_Reg_Data.json", 0x0980, true},
    {"ODIA", "or", "Odia_Data.json", "Odia_LocalizedData.json", "Odia_Reg_Data.json", 0x0B00, true},
    {"GUJARATI", "gu", "Gujarati_Data.json", "Gujarati_LocalizedData.json", "Gj_Reg_Data.json", 0x0A80, true},
}};

/// The language with the given dictionary code or game name, or nullptr.
inline const Language* findLanguage(std::string_view codeOrName) {
    for (const Language& l : kLanguages)
        if (l.code == codeOrName || l.name == codeOrName) return &l;
    return nullptr;
}

}  // namespace content
