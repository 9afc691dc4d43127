#pragma once

#include <unicode/unistr.h>

/// Hindi, Marathi and Gujarati do not say the inherent vowel of a consonant at the end of a word (काम is "kām",
/// धर्म "dharm") nor, as a rule, between a vowel-consonant and a consonant-vowel (कमला is "kamlā"); Bangla drops
/// only the final one, and less often. This marks those consonants with a virama, so that a transliterator
/// writes them without their vowel.
class SchwaDeletion {
public:
    /// The languages' rules for the inherent vowel.
    enum class Rule {
        Hindi,  ///< final and medial vowels drop; after a conjunct the final one stays only before र, य, व
        Bangla, ///< only the final vowel drops, after a single consonant other than হ, and not in a few words
    };

    /// Adds a virama after every consonant of `text` whose inherent vowel is not spoken. `scriptBase` is the
    /// first code point of the word's script block (U+0900 Devanagari, U+0980 Bengali, U+0A80 Gujarati). A
    /// word-final vowel stays in a word of one syllable (न, "na"); a nasalised one always stays.
    static void markSilentVowels(icu::UnicodeString& text, char16_t scriptBase = 0x0900, Rule rule = Rule::Hindi);
};
