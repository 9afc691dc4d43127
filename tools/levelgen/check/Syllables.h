#pragma once
// Splitting of words into the letters a player sees on the wheel, without any outside library.

#include <string>
#include <string_view>
#include <vector>

#include "Languages.h"

namespace content {

/// Decodes UTF-8; returns false (and leaves out the bad bytes) when the text is not valid UTF-8.
bool decodeUtf8(std::string_view text, std::u32string& out);

/// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t c);

/// Splits a word into wheel letters: Latin letters one by one, Indic text into written syllables
/// (a base with its marks, consonants joined across a virama where the script does that).
std::vector<std::string> splitLetters(std::string_view word, const Language& lang);

/// True when the code point is a consonant of the script that starts at `base`.
bool isIndicConsonant(char32_t c, char32_t base);

/// True when the word's first written syllable is a dead consonant: it ends in the virama, or is a Malayalam
/// chillu or the Bengali khanda ta. No word of the Indian languages begins with one.
bool startsWithDeadConsonant(std::string_view word, const Language& lang);

/// True when the word writes a nukta under a letter that takes none in the language (Bangla puts it only under
/// ড, ঢ and য: চমত়্কার is no spelling of চমৎকার); Telugu, Tamil and Malayalam write no nukta at all.
bool hasMisplacedNukta(std::string_view word, const Language& lang);

/// True when the code point attaches to the letter before it (vowel sign, nukta, virama, nasal mark...).
bool isIndicMark(char32_t c, const Language& lang);

}  // namespace content
