#pragma once

#include <rapidjson/document.h>

#include <string>

/// The localized strings of the current language, with the English table as the fallback.
class LanguageTranslator {
public:
    /// Returns the singleton, creating it on first use; it is never destroyed.
    static LanguageTranslator* getInstance();

    /// (Re)loads the current language's table and the English fallback for `me_Language`.
    void LoadTranslationFile();
    /// Returns the text of `tag`: current language, else English, else the tag itself.
    std::string getTranslatorStringWithTag(const std::string& tag);

    /// Returns the string-table asset of a language; English for an unknown name.
    static std::string getFileForLanguage(const std::string& language);
    /// Replaces the current table with `current` and, when that parses, the fallback with `english`; returns
    /// false and keeps both tables when `current` is not a JSON object.
    bool loadTablesFromText(const std::string& current, const std::string& english);

    static LanguageTranslator* m_PtrLanguageTranslator;

private:
    LanguageTranslator();

    rapidjson::Document m_currentTable;
    rapidjson::Document m_fallbackTable;
};
