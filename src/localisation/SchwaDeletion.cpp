#include "localisation/SchwaDeletion.h"

#include <vector>

namespace {

// The Indic script blocks share one layout, so the letters are named by their offset in the block.
constexpr char16_t kVirama = 0x4D, kNukta = 0x3C;
constexpr char16_t kRa = 0x30, kYa = 0x2F, kVa = 0x35, kHa = 0x39;

bool isConsonant(char16_t c) { return (c >= 0x15 && c <= 0x39) || (c >= 0x58 && c <= 0x5F) || (c >= 0x78 && c <= 0x7F); }
bool isVowelSign(char16_t c) { return (c >= 0x3A && c <= 0x4C && c != kNukta && c != 0x3D) || (c >= 0x4E && c <= 0x4F) || (c >= 0x55 && c <= 0x57) || c == 0x62 || c == 0x63; }
bool isVowelLetter(char16_t c) { return (c >= 0x04 && c <= 0x14) || c == 0x60 || c == 0x61 || (c >= 0x72 && c <= 0x77); }
bool isNasalOrVisarga(char16_t c) { return c >= 0x01 && c <= 0x03; }

// One sound of the word: a consonant, or a vowel (the inherent one remembers where its virama would go).
struct Sound {
    bool consonant = false;
    bool inherent = false;   // the vowel a consonant carries when nothing follows it
    bool keep = false;       // a nasalised inherent vowel is always said
    bool dropped = false;
    int32_t insertAt = 0;    // for an inherent vowel: the offset just after its consonant (and nukta)
    char16_t letter = 0;     // for a consonant: its offset in the block
};

// The word as offsets in its script block; a letter of another block reads as nothing the rules know.
std::vector<char16_t> offsetsOf(const icu::UnicodeString& text, char16_t base) {
    std::vector<char16_t> out;
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t c = text.charAt(i);
        out.push_back(c >= base && c < base + 0x80 ? static_cast<char16_t>(c - base) : 0x7F7F);
    }
    return out;
}

std::vector<Sound> soundsOf(const std::vector<char16_t>& t) {
    std::vector<Sound> sounds;
    const int32_t n = static_cast<int32_t>(t.size());
    for (int32_t i = 0; i < n; ++i) {
        const char16_t c = t[i];
        if (isVowelLetter(c)) {
            sounds.push_back({});
        } else if (isConsonant(c)) {
            sounds.push_back({true, false, false, false, 0, c});
            int32_t next = i + 1;
            if (next < n && t[next] == kNukta) ++next;
            const char16_t after = next < n ? t[next] : 0;
            if (after == kVirama) {
                i = next;
            } else if (isVowelSign(after)) {
                sounds.push_back({});
                i = next;
            } else {
                sounds.push_back({false, true, isNasalOrVisarga(after), false, next});
                i = next - 1;
            }
        }
    }
    return sounds;
}

bool isVowelAt(const std::vector<Sound>& s, size_t i) { return i < s.size() && !s[i].consonant && !s[i].dropped; }

// Final clusters whose vowel is said although they end in no र, य or व (यज्ञ "yajña", ब्रह्म "brahma", शुक्ल "śukla").
bool clusterKeepsVowel(char16_t first, char16_t second) {
    static const char16_t kKeep[][2] = {{0x1C, 0x1E}, {kHa, 0x2E}, {kHa, 0x28}, {0x15, 0x32}, {0x17, 0x32}, {0x2A, 0x32}};
    for (const auto& k : kKeep)
        if (k[0] == first && k[1] == second) return true;
    return false;
}

// Bangla words that say their final vowel against the rule: বড় "baṛa", ছোট "chōṭa", ভাল "bhāla", মত, কত, যত, তত, এত, গত, হত.
bool banglaKeepsFinal(const icu::UnicodeString& text) {
    static const char* const kWords[] = {"\u09AC\u09A1\u09BC", "ছোট", "ভাল", "মত", "কত", "যত", "তত", "এত", "গত", "হত"};
    for (const char* w : kWords)
        if (text == icu::UnicodeString::fromUTF8(w)) return true;
    return false;
}

void markFinal(std::vector<Sound>& s, SchwaDeletion::Rule rule, const icu::UnicodeString& text) {
    const size_t last = s.size() - 1;
    if (!s[last].inherent || s[last].keep) return;
    const char16_t final = s[last - 1].letter;
    if (isVowelAt(s, last - 2)) {
        // After a single consonant.
        if (rule == SchwaDeletion::Rule::Bangla && (final == kHa || banglaKeepsFinal(text))) return;
        s[last].dropped = true;
        return;
    }
    // After a conjunct: Hindi says धर्म "dharm", शब्द "śabd", but पत्र "patra", वाक्य "vākya"; Bangla keeps it (রক্ত "rakta").
    if (rule == SchwaDeletion::Rule::Bangla || last < 3 || !s[last - 2].consonant) return;
    if (final == kRa || final == kYa || final == kVa || clusterKeepsVowel(s[last - 2].letter, final)) return;
    s[last].dropped = true;
}

} // namespace

void SchwaDeletion::markSilentVowels(icu::UnicodeString& text, char16_t scriptBase, Rule rule) {
    std::vector<Sound> s = soundsOf(offsetsOf(text, scriptBase));
    size_t vowels = 0;
    for (const Sound& sound : s) vowels += sound.consonant ? 0 : 1;
    if (s.size() < 2 || vowels < 2) return;
    markFinal(s, rule, text);
    // Inside the word, right to left: V C a C V loses its a; a dropped vowel leaves a cluster that stops the next one.
    const size_t last = s.size() - 1;
    for (size_t i = last; rule == Rule::Hindi && i-- > 2;) {
        if (!s[i].inherent || s[i].keep || !s[i - 1].consonant || !isVowelAt(s, i - 2)) continue;
        if (i + 2 <= last && s[i + 1].consonant && isVowelAt(s, i + 2)) s[i].dropped = true;
    }
    for (size_t i = s.size(); i-- > 0;)
        if (s[i].dropped) text.insert(s[i].insertAt, static_cast<char16_t>(scriptBase + kVirama));
}
