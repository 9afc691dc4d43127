#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One sense of a word: its part of speech and a short definition.
struct WordSense {
    std::string partOfSpeech;  ///< "noun", "verb", "adjective" or "adverb"
    std::string definition;
};

/// What the meaning card shows for a word.
struct WordMeaning {
    std::string headword;  ///< the dictionary form that was found ("goose" for "GEESE")
    std::vector<WordSense> senses;
};

/// Word meanings of the languages that have a meaning source (English, from WordNet), read from a sorted
/// text index ("Meanings/English_Meanings.txt") the first time a meaning is asked for.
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
    size_t loadFromText(std::string text);

    /// Returns true once the English index has been read (or replaced).
    bool isLoaded() const { return m_loaded; }

    /// Forgets the English index, so that the next look-up reads the asset again.
    void unload();

private:
    MeaningIndex() = default;

    std::optional<WordMeaning> findExact(std::string_view word, int hops) const;
    std::string_view lineFor(std::string_view word) const;
    std::string_view wordOf(uint32_t line) const;

    std::string m_text;
    std::vector<uint32_t> m_lines;  // offsets of the indexed lines, in word order
    bool m_loaded = false;
};
