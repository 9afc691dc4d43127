#include "localisation/SchwaDeletion.h"

#include <vector>

namespace {

constexpr char16_t kVirama = 0x094D, kNukta = 0x093C;

bool isConsonant(char16_t c) { return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F) || (c >= 0x0978 && c <= 0x097F); }
bool isVowelSign(char16_t c) { return (c >= 0x093A && c <= 0x094C && c != kNukta && c != 0x093D) || (c >= 0x094E && c <= 0x094F) || (c >= 0x0955 && c <= 0x0957) || c == 0x0962 || c == 0x0963; }
bool isVowelLetter(char16_t c) { return (c >= 0x0904 && c <= 0x0914) || c == 0x0960 || c == 0x0961 || (c >= 0x0972 && c <= 0x0977); }
bool isNasalOrVisarga(char16_t c) { return c >= 0x0901 && c <= 0x0903; }

// One sound of the word: a consonant, or a vowel (the inherent one remembers where its virama would go).
struct Sound {
    bool consonant = false;
    bool inherent = false;   // the vowel a consonant carries when nothing follows it
    bool keep = false;       // a nasalised inherent vowel is always said
    bool dropped = false;
    int32_t insertAt = 0;    // for an inherent vowel: the offset just after its consonant (and nukta)
};

std::vector<Sound> soundsOf(const icu::UnicodeString& text) {
    std::vector<Sound> sounds;
    const int32_t n = text.length();
    for (int32_t i = 0; i < n; ++i) {
        const char16_t c = text.charAt(i);
        if (isVowelLetter(c)) {
            sounds.push_back({});
        } else if (isConsonant(c)) {
            sounds.push_back({true});
            int32_t next = i + 1;
            if (next < n && text.charAt(next) == kNukta) ++next;
            const char16_t after = next < n ? text.charAt(next) : 0;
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

} // namespace

void SchwaDeletion::markSilentVowels(icu::UnicodeString& text) {
    std::vector<Sound> s = soundsOf(text);
    size_t vowels = 0;
    for (const Sound& sound : s) vowels += sound.consonant ? 0 : 1;
    if (s.size() < 2 || vowels < 2) return;
    const size_t last = s.size() - 1;
    // The end of the word: dropped after a single consonant that follows a vowel.
    if (s[last].inherent && !s[last].keep && isVowelAt(s, last - 2)) s[last].dropped = true;
    // Inside it, right to left: V C a C V loses its a; a dropped vowel leaves a cluster that stops the next one.
    for (size_t i = last; i-- > 2;) {
        if (!s[i].inherent || s[i].keep || !s[i - 1].consonant || !isVowelAt(s, i - 2)) continue;
        if (i + 2 <= last && s[i + 1].consonant && isVowelAt(s, i + 2)) s[i].dropped = true;
    }
    for (size_t i = s.size(); i-- > 0;)
        if (s[i].dropped) text.insert(s[i].insertAt, kVirama);
}
