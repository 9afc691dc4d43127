#pragma once

#include <memory>
#include <string>

/// Writes words of the Indian scripts in Latin letters, ISO 15919 style (ā, ṭ, ṣ, ṁ...), through ICU's
/// script transliterators; Hindi and Marathi leave out the inherent vowels they do not say (काम, "kām").
class Romaniser {
public:
    /// Returns the singleton, creating it on first use; it is never destroyed.
    static Romaniser* getInstance();

    /// The preference that shows the romanised reading under Indian words (native bool, unset false).
    static constexpr const char* SHOWN_KEY = "ShowRomanised";
    /// Returns whether the player asked for the romanised reading.
    static bool isShown();
    /// Stores whether the romanised reading is shown (written to the store at once).
    static void setShown(bool shown);

    /// Returns the ICU transliterator ID for a language ("Tamil-Latin"), or empty for English or an unknown name.
    static std::string getTransliteratorId(const std::string& language);

    /// Returns `word` (commas between its letters are dropped) in Latin letters; empty for English, an
    /// unknown language, text that is not valid UTF-8, or when ICU cannot transliterate.
    std::string romanise(const std::string& language, const std::string& word);

    ~Romaniser();

private:
    Romaniser() = default;

    struct Transliterators;  // ICU's objects, kept out of this header

    std::unique_ptr<Transliterators> m_transliterators;  // built on first use, one per script
};
