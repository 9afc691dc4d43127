#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One sense of a word: its part of speech and its definition; a sense reached through the word's base form
/// also names that form ("past tense" of "eat").
struct WordSense {
    std::string partOfSpeech;  ///< "noun", "verb", "adjective", "adverb", "pronoun", ...; empty when the source gives none
    std::string definition;
    std::string formName;      ///< "plural", "past tense", ...; empty for the word's own senses
    std::string baseForm;      ///< the base the form comes from ("eat"), with formName

    /// Returns what the card puts before the definition: "past tense of eat", "noun", or empty.
    std::string getLead() const;
    /// Returns the sense as the card writes it: "past tense of eat: take in solid food".
    std::string getText() const;
};

/// What the meaning card shows for a word.
struct WordMeaning {
    std::string headword;  ///< the dictionary form that was found ("goose" for "GEESE")
    std::vector<WordSense> senses;

    /// Returns every sense as the card writes it, one a line.
    std::string getText() const;
};

/// Word meanings of the ten languages (English from WordNet; the Indian languages from our reviewed glossaries
/// and open dictionaries such as the English-Hindi FreeDict read backwards), each read from a sorted text index
/// ("Meanings/English_Meanings.txt", "Meanings/Hindi_Meanings.txt", ...) the first time one of its meanings is
/// asked for.
class MeaningIndex {
public:
    /// Returns the singleton, creating it on first use; it is never destroyed.
    static MeaningIndex* getInstance();

    /// Returns the meaning asset of a language, or empty when the language has no meaning source.
    static std::string getFileForLanguage(const std::string& language);

    /// Returns the meaning of `word` (any case, commas between letters allowed) in `language`, loading that
    /// language's index on first use; nothing when the language has no index or the word is not in it.
    std::optional<WordMeaning> findMeaning(const std::string& language, const std::string& word);

    /// Replaces the English index with `text` (the asset's format). Lines out of order are left out; a malformed
    /// line is found by no look-up. Returns the number of lines indexed.
    size_t loadFromText(std::string text) { return loadFromText("ENGLISH", std::move(text)); }
    /// Replaces the index of `language` with `text`, as above; a language without a meaning source keeps none.
    size_t loadFromText(const std::string& language, std::string text);

    /// Returns true once the English index has been read (or replaced).
    bool isLoaded() const { return isLoaded("ENGLISH"); }
    /// Returns true once the index of `language` has been read (or replaced).
    bool isLoaded(const std::string& language) const;

    /// Forgets every index, so that the next look-up reads the assets again.
    void unload();

private:
    /// One language's index: the asset's text and the offsets of its indexed lines, in word order.
    struct Table {
        std::string text;
        std::vector<uint32_t> lines;
        bool loaded = false;

        std::string_view lineFor(std::string_view word) const;
        std::string_view wordOf(uint32_t line) const;
    };

    MeaningIndex() = default;

    Table* tableFor(const std::string& language);
    const Table* tableFor(const std::string& language) const;
    static std::optional<WordMeaning> findExact(const Table& table, std::string_view word, int hops);

    std::array<Table, 10> m_tables;  // English, then the nine Indian languages
};
