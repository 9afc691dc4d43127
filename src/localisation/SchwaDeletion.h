#pragma once

#include <unicode/unistr.h>

/// Hindi and Marathi do not say the inherent vowel of a consonant at the end of a word (काम is "kām") nor, as a
/// rule, between a vowel-consonant and a consonant-vowel (कमला is "kamlā"). This marks those consonants with a
/// virama in Devanagari text, so that a transliterator writes them without their vowel.
class SchwaDeletion {
public:
    /// Adds a virama after every consonant of `text` whose inherent vowel is not spoken. A word-final vowel
    /// stays after a conjunct (पत्र, "patra") and in a word of one syllable (न, "na"); a nasalised one always stays.
    static void markSilentVowels(icu::UnicodeString& text);
};
