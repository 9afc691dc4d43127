#include "Akshara.h"
#include "Syllables.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace levelgen {
namespace {

// Old Malayalam text writes a chillu as consonant + virama + ZWJ; the atomic letters read the same.
void atomicChillus(icu::UnicodeString& s) {
    static const std::pair<char16_t, char16_t> kChillus[] = {
        {0x0D23, 0x0D7A}, {0x0D28, 0x0D7B}, {0x0D30, 0x0D7C}, {0x0D32, 0x0D7D}, {0x0D33, 0x0D7E}, {0x0D15, 0x0D7F}};
    for (const auto& [consonant, chillu] : kChillus) {
        const char16_t old[] = {consonant, 0x0D4D, 0x200D};
        s.findAndReplace(icu::UnicodeString(old, 3), icu::UnicodeString(chillu));
    }
}

// Odia text spells one word in several ways: the rare VA for BA, and the ya-phala with YYA (YA + nukta)
// where the dictionary writes YA. One spelling keeps the variants from counting as different words.
void oneOdiaSpelling(icu::UnicodeString& s) {
    s.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x0B35)), icu::UnicodeString(static_cast<UChar32>(0x0B2C)));
    const char16_t yyaPhala[] = {0x0B4D, 0x0B2F, 0x0B3C}, yaPhala[] = {0x0B4D, 0x0B2F};
    s.findAndReplace(icu::UnicodeString(yyaPhala, 3), icu::UnicodeString(yaPhala, 2));
}

// Characters allowed in a word: letters and marks of the script that everyday words use.
bool allowedIndic(UChar32 c, char32_t base) {
    if (c < static_cast<UChar32>(base) || c >= static_cast<UChar32>(base + 0x80)) return false;
    const int o = c - static_cast<int>(base);
    if (o == 0x3D || (o >= 0x64 && o <= 0x6F)) return false;  // avagraha, dandas, digits
    if (base == 0x0D00 && (o == 0x4E || o == 0x3B || o == 0x3C || o == 0x00)) return false;  // rare Malayalam marks
    if (base == 0x0900 && (o == 0x00 || (o >= 0x51 && o <= 0x54) || o >= 0x70)) return false;  // Vedic and other languages
    const int8_t type = static_cast<int8_t>(u_charType(c));
    return type == U_OTHER_LETTER || type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK;
}

bool endsWithVirama(const icu::UnicodeString& s) {
    return s.length() > 0 && u_getIntPropertyValue(s.char32At(s.length() - 1), UCHAR_CANONICAL_COMBINING_CLASS) == 9;
}

bool startsWithConsonant(const icu::UnicodeString& s) {
    return s.length() > 0 && u_getIntPropertyValue(s.char32At(0), UCHAR_INDIC_SYLLABIC_CATEGORY) == U_INSC_CONSONANT;
}

}  // namespace

std::optional<std::string> normaliseWord(const std::string& raw, const content::Language& lang) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString s = nfc->normalize(icu::UnicodeString::fromUTF8(raw).trim(), status);
    if (U_FAILURE(status) || s.isEmpty()) return std::nullopt;
    if (lang.scriptBase == 0x0D00) atomicChillus(s);
    if (lang.scriptBase == 0x0B00) oneOdiaSpelling(s);
    if (lang.scriptBase == 0) {
        for (int32_t i = 0; i < s.length(); ++i)
            if (s[i] < u'a' || s[i] > u'z') return std::nullopt;  // proper names, apostrophes, accents
        s.toUpper(icu::Locale::getRoot());
    } else {
        for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1))
            if (!allowedIndic(s.char32At(i), lang.scriptBase)) return std::nullopt;
        if (u_getCombiningClass(s.char32At(0)) != 0 || u_charType(s.char32At(0)) != U_OTHER_LETTER) return std::nullopt;
    }
    std::string out;
    s.toUTF8String(out);
    // A dead consonant never starts a word (an OCR list's split of a longer word leaves such tails).
    if (content::startsWithDeadConsonant(out, lang)) return std::nullopt;
    // Nor is a nukta under a letter that takes none a spelling of the language (an OCR or dictionary slip).
    if (content::hasMisplacedNukta(out, lang)) return std::nullopt;
    return out;
}

std::optional<std::string> normaliseTextWord(const std::string& raw, const content::Language& lang) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // U+200C and U+200D are E2 80 8C and E2 80 8D in UTF-8.
        if (raw.compare(i, 2, "\xE2\x80") == 0 && i + 2 < raw.size() &&
            (raw[i + 2] == '\x8C' || raw[i + 2] == '\x8D')) {
            i += 2;
            continue;
        }
        out += raw[i];
    }
    return normaliseWord(out, lang);
}

std::vector<std::string> splitAksharas(const std::string& word, const content::Language& lang) {
    UErrorCode status = U_ZERO_ERROR;
    static std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    const icu::UnicodeString s = icu::UnicodeString::fromUTF8(word);
    it->setText(s);
    std::vector<icu::UnicodeString> clusters;
    for (int32_t start = it->first(), end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        icu::UnicodeString cluster(s, start, end - start);
        if (lang.joinsConjuncts && !clusters.empty() && endsWithVirama(clusters.back()) && startsWithConsonant(cluster))
            clusters.back() += cluster;
        else
            clusters.push_back(cluster);
    }
    std::vector<std::string> letters;
    for (const icu::UnicodeString& c : clusters) {
        letters.emplace_back();
        c.toUTF8String(letters.back());
    }
    return letters;
}

}  // namespace levelgen
