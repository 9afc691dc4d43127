#pragma once
// All words of one language that the levels may use, with the letters they split into.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "../check/ContentCheck.h"
#include "../check/Languages.h"

namespace levelgen {

/// One usable word.
struct Word {
    std::string text;          ///< normalised text
    std::vector<int> letters;  ///< letter ids in reading order
    std::string key;           ///< the letter ids sorted: equal for anagrams
    double score = 0;          ///< how common the word looks; higher is more common
    bool answerable = false;   ///< common enough to be an answer
    bool handAdded = false;    ///< from the reviewed list, not from the dictionary
    bool inDictionary = false; ///< in a dictionary proper
    bool inText = false;       ///< in a word list taken from running text
};

/// Where the words come from.
struct LexiconSources {
    std::vector<std::string> dictionaryTexts;  ///< every accepted word (bonus words come from here)
    std::vector<std::vector<std::string>> answerTiers;  ///< word lists known to be common, most common first
    std::vector<std::string> handTexts;        ///< reviewed common words, added when the dictionary lacks them
    /// Words seen in running text (OCR word lists): valid words, noisier than a dictionary.
    std::vector<std::string> textTexts;
    /// A word only running text knows may be an answer when this many longer text words start with it
    /// (a stem in use) or another language shares it; 0: such words are never answers.
    int textStemForms = 0;
    /// Endings that make a known word an inflected form; a text-only word built so is never an answer.
    std::vector<std::string> textInflections;
    /// Answers that split into two known words of at least this many letters each are refused (0: allowed).
    int compoundHalfLetters = 0;
    content::BlockList blocked;
    int minAnswerLetters = 2;
    int dictionaryAnswerLetters = 0;  ///< dictionary words this long may be answers too (0: never)
    /// Dictionaries of the other Indic languages: a word they share (read across scripts) is in common use.
    std::vector<std::vector<std::string>> cognateLists;
    int longAnswerLetters = 6;  ///< dictionary words this long are answers without sharing (they are rarely noise)
    int minCognates = 2;  ///< how many other languages must share a dictionary word for it to be an answer
};

/// The usable words of a language, indexed by their letter multisets.
class Lexicon {
public:
    /// Builds the index from the sources.
    Lexicon(const content::Language& lang, const LexiconSources& sources);

    /// All usable words.
    const std::vector<Word>& words() const { return m_words; }
    /// Indexes of the words whose letters form exactly this multiset key.
    const std::vector<int>* withKey(const std::string& key) const;
    /// Index of the word with this text, or -1.
    int find(const std::string& text) const;
    /// The text of a letter id.
    const std::string& letter(int id) const { return m_letterTexts[id]; }
    /// Sorted-key form of a list of letter ids.
    static std::string keyOf(std::vector<int> ids);
    /// How many dictionary entries were read, and how many usable words came only from the reviewed list.
    int dictionaryCount() const { return m_dictionaryCount; }
    /// How many usable words only the running-text lists gave.
    int textOnlyCount() const { return m_textOnly; }
    /// How many words could be answers but were refused as two known words written together.
    int compoundCount() const { return m_compounds; }
    int handAddedCount() const { return m_handAdded; }
    int minAnswerLetters() const { return m_minAnswerLetters; }

private:
    int letterId(const std::string& text);
    void addWord(const std::string& text, bool handAdded, bool inDictionary, bool inText);
    void score(const LexiconSources& sources);
    bool isCompound(const Word& w, int halfLetters) const;
    bool isInflected(const Word& w, const std::vector<std::string>& endings) const;

    const content::Language& m_lang;
    std::vector<Word> m_words;
    std::unordered_map<std::string, int> m_byText;
    std::unordered_map<std::string, std::vector<int>> m_byKey;
    std::unordered_map<std::string, int> m_letterIds;
    std::vector<std::string> m_letterTexts;
    int m_dictionaryCount = 0, m_handAdded = 0, m_minAnswerLetters = 2, m_textOnly = 0, m_compounds = 0;
};

}  // namespace levelgen
