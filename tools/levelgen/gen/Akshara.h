#pragma once
// Normalising dictionary words and splitting them into wheel letters with ICU.

#include <optional>
#include <string>
#include <vector>

#include "../check/Languages.h"

namespace levelgen {

/// Turns a raw dictionary entry into the form the game shows (NFC, atomic Malayalam chillus,
/// upper case for English); empty when the entry holds anything but plain letters of the script.
std::optional<std::string> normaliseWord(const std::string& raw, const content::Language& lang);

/// Normalises a word taken from running text (an OCR word list): drops the zero-width joiners and
/// non-joiners that such text leaves around a virama, then normalises as a dictionary entry.
std::optional<std::string> normaliseTextWord(const std::string& raw, const content::Language& lang);

/// Splits a normalised word into letters: extended grapheme clusters, with consonants joined
/// across a virama unless the script ends the syllable there.
std::vector<std::string> splitAksharas(const std::string& word, const content::Language& lang);

}  // namespace levelgen
