/*
 * Looks up display texts by tag in two JSON tables, the current language's and an English
 * fallback, and returns the tag itself when neither has it. Loading replaces the current table
 * first and the English one only if that worked. Changing me_Language alone does not change the
 * texts: the tables stay as they are until the next load.
 */
#include "localisation/LanguageTranslator.h"

#include "app/Globals.h"
#include "app/JsonText.h"
#include "world/AssetText.h"

#include <map>

LanguageTranslator* LanguageTranslator::m_PtrLanguageTranslator = nullptr;

namespace {

constexpr const char* kEnglishFile = "LocalData/En_LocalizedData.json";

// Takes only an object: any other JSON (or none) keeps the table it would have replaced.
bool parseTable(const std::string& text, rapidjson::Document& table) {
    // Parsing goes into a temporary so that bad input cannot damage the live table. After the swap
    // the temporary holds the old table and frees it on return, which ends the life of pointers
    // into it.
    rapidjson::Document parsed;
    if (!parseJsonText(text, parsed) || !parsed.IsObject()) return false;
    table.Swap(parsed);
    return true;
}

const rapidjson::Value* findString(const rapidjson::Document& table, const std::string& tag) {
    if (!table.IsObject()) return nullptr;
    const auto it = table.FindMember(rapidjson::StringRef(tag.c_str(), tag.size()));
    // A value that is not a string counts as missing, so the lookup moves on to the fallback.
    if (it == table.MemberEnd() || !it->value.IsString()) return nullptr;
    return &it->value;
}

} // namespace

LanguageTranslator::LanguageTranslator() {
    // Both tables start as empty objects, so a lookup before the first load returns its tag.
    m_currentTable.SetObject();
    m_fallbackTable.SetObject();
}

LanguageTranslator* LanguageTranslator::getInstance() {
    if (!m_PtrLanguageTranslator) m_PtrLanguageTranslator = new LanguageTranslator();
    return m_PtrLanguageTranslator;
}

std::string LanguageTranslator::getFileForLanguage(const std::string& language) {
    static const std::map<std::string, std::string> files = {
        {"ENGLISH", kEnglishFile},
        {"KANNADA", "LocalData/Kannada_LocalizedData.json"},
        {"HINDI", "LocalData/Hindi_LocalizedData.json"},
        {"MALAYALAM", "LocalData/Malayalam_LocalizedData.json"},
        {"MARATHI", "LocalData/Marathi_LocalizedData.json"},
        {"ODIA", "LocalData/Odia_LocalizedData.json"},
        {"TAMIL", "LocalData/Tamil_LocalizedData.json"},
        {"TELUGU", "LocalData/Telugu_LocalizedData.json"},
        {"GUJARATI", "LocalData/Gujarati_LocalizedData.json"},
        {"BANGLA", "LocalData/Bengali_LocalizedData.json"},
    };
    const auto it = files.find(language);
    // An unknown or empty language gets the English file, so both tables then hold the same texts.
    return it == files.end() ? kEnglishFile : it->second;
}

void LanguageTranslator::LoadTranslationFile() {
    // English is reread only when the current table took, so a failed load leaves both tables alone.
    if (!parseTable(AssetText::read(getFileForLanguage(me_Language)), m_currentTable)) return;
    parseTable(AssetText::read(kEnglishFile), m_fallbackTable);
}

bool LanguageTranslator::loadTablesFromText(const std::string& current, const std::string& english) {
    if (!parseTable(current, m_currentTable)) return false;
    // The result reports only the current table; if the English text does not parse, the earlier
    // fallback stays and the call still returns true.
    parseTable(english, m_fallbackTable);
    return true;
}

std::string LanguageTranslator::getTranslatorStringWithTag(const std::string& tag) {
    // A lookup can change the global language: an empty name becomes ENGLISH, which the font rules
    // compare against.
    if (me_Language.empty()) me_Language = "ENGLISH";
    // The text is copied out, so it outlives a reload. An empty translation counts as found and
    // does not fall back to English.
    if (const auto* text = findString(m_currentTable, tag)) return {text->GetString(), text->GetStringLength()};
    if (const auto* text = findString(m_fallbackTable, tag)) return {text->GetString(), text->GetStringLength()};
    return tag;
}
