#pragma once
// The "words" command: builds one language's level word list.

#include <cstdint>
#include <string>
#include <vector>

#include "../check/Languages.h"
#include "LevelPlanner.h"

namespace levelgen {

/// Inputs of one word-list build.
struct WordsOptions {
    const content::Language* language = nullptr;
    std::vector<std::string> dictionaries;  ///< word files whose words are all valid
    std::vector<std::string> answerTiers;   ///< common-word files, most common first
    std::vector<std::string> texts;         ///< word lists taken from running text (OCR word lists)
    int textStemForms = 0;                  ///< see LexiconSources::textStemForms
    std::string inflections;                ///< endings of inflected forms (see LexiconSources::textInflections)
    int compoundHalfLetters = 0;            ///< see LexiconSources::compoundHalfLetters
    std::string handList;                   ///< reviewed common words of the language
    std::string blockList;
    /// The file written; a journey already there keeps its levels, and one that refused words leave without its
    /// word of all letters or with too few answers is replaced (delete the file to build the journey afresh).
    std::string output;
    std::vector<Stage> stages;
    uint64_t seed = 1;
    int minAnswerLetters = 2;
    int dictionaryAnswerLetters = 0;
    std::vector<std::string> cognates;  ///< dictionaries of the other Indic languages
    int minCognates = 2;
    int longAnswerLetters = 6;
    bool force = false;  ///< write what could be made even when the stages are not all filled
    /// Build a pool rather than a journey: every stage is filled as far as it goes, the order is shuffled, the
    /// levels of the pool already at `output` keep their places ahead of the new ones, and at least this many
    /// levels must come out (0: a journey).
    int poolSize = 0;
};

/// Builds and writes the word list; returns the process exit code.
int runWords(const WordsOptions& options);

}  // namespace levelgen
