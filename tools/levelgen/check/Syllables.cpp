#include "Syllables.h"

namespace content {

bool decodeUtf8(std::string_view text, std::u32string& out) {
    bool ok = true;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            ok = false;
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto nb = static_cast<unsigned char>(text[i + k]);
            if ((nb & 0xC0) != 0x80) good = false;
            c = (c << 6) | (nb & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!good || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            ok = false;
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return ok;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isIndicConsonant(char32_t c, char32_t base) {
    if (c < base || c >= base + 0x80) return false;
    const char32_t o = c - base;
    if (o >= 0x15 && o <= 0x39) return true;
    switch (base) {
        case 0x0900: return (o >= 0x58 && o <= 0x5F) || (o >= 0x78 && o <= 0x7F);
        case 0x0980: return o == 0x5C || o == 0x5D || o == 0x5F || o == 0x70 || o == 0x71;
        case 0x0B00: return o == 0x5C || o == 0x5D || o == 0x5F || o == 0x71;
        case 0x0C00: return o >= 0x58 && o <= 0x5A;
        default: return false;
    }
}

bool isIndicMark(char32_t c, const Language& lang) {
    if (c == 0x200C || c == 0x200D) return true;  // joiners stay with the letter they shape
    const char32_t base = lang.scriptBase;
    if (base == 0 || c < base || c >= base + 0x80) return false;
    const char32_t o = c - base;
    if (o <= 0x03) return !(base == 0x0B80 && o == 0x03);  // Tamil aytham is a letter of its own
    return (o >= 0x3A && o <= 0x3C) || (o >= 0x3E && o <= 0x4D) || o == 0x4E || o == 0x4F ||
           (o >= 0x51 && o <= 0x57) || o == 0x62 || o == 0x63;
}

bool hasMisplacedNukta(std::string_view word, const Language& lang) {
    if (lang.scriptBase == 0) return false;
    // The letters (offsets in the script block) that take a nukta: Hindi and Marathi क़ ख़ ग़ ज़ ड़ ढ़ फ़ य़, Bangla
    // ড় ঢ় য়, Odia ଡ଼ ଢ଼ ୟ, Gujarati and Kannada the loanword letters ज़ and फ़ of their scripts.
    std::u32string takers;
    switch (lang.scriptBase) {
        case 0x0900: takers = U"\x15\x16\x17\x1C\x21\x22\x2B\x2F"; break;
        case 0x0980: case 0x0B00: takers = U"\x21\x22\x2F"; break;
        case 0x0A80: case 0x0C80: takers = U"\x1C\x2B"; break;
        default: break;
    }
    std::u32string cps;
    decodeUtf8(word, cps);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] != lang.scriptBase + 0x3C) continue;
        const char32_t before = i > 0 ? cps[i - 1] : 0;
        if (before < lang.scriptBase || takers.find(before - lang.scriptBase) == std::u32string::npos) return true;
    }
    return false;
}

bool startsWithDeadConsonant(std::string_view word, const Language& lang) {
    if (lang.scriptBase == 0) return false;
    const std::vector<std::string> letters = splitLetters(word, lang);
    if (letters.empty()) return false;
    std::u32string first;
    decodeUtf8(letters.front(), first);
    while (!first.empty() && (first.back() == 0x200C || first.back() == 0x200D)) first.pop_back();
    if (first.empty()) return false;
    const bool chillu = first.front() >= 0x0D7A && first.front() <= 0x0D7F;
    return chillu || first.front() == 0x09CE || first.back() == lang.scriptBase + 0x4D;
}

std::vector<std::string> splitLetters(std::string_view word, const Language& lang) {
    std::u32string cps;
    decodeUtf8(word, cps);
    std::vector<std::string> letters;
    const char32_t virama = lang.scriptBase + 0x4D;
    char32_t prev = 0;
    for (char32_t c : cps) {
        const bool attach = !letters.empty() && lang.scriptBase != 0 &&
                            (isIndicMark(c, lang) ||
                             (lang.joinsConjuncts && prev == virama && isIndicConsonant(c, lang.scriptBase)));
        if (!attach) letters.emplace_back();
        appendUtf8(letters.back(), c);
        prev = c;
    }
    return letters;
}

}  // namespace content
