#include "localisation/Romaniser.h"

#include "localisation/SchwaDeletion.h"

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <map>

namespace {

constexpr size_t kMaxWordBytes = 256;  // a word on the wheel is a few dozen bytes

// ICU's Malayalam rules know a chillu only as its consonant with a virama; the atomic letters that the word
// lists use would come out in Malayalam script.
void spellChillusOut(icu::UnicodeString& text) {
    static const char16_t kBase[] = {0x0D23, 0x0D28, 0x0D30, 0x0D32, 0x0D33, 0x0D15};
    for (char16_t chillu = 0x0D7A; chillu <= 0x0D7F; ++chillu) {
        const char16_t spelled[] = {kBase[chillu - 0x0D7A], 0x0D4D};
        text.findAndReplace(icu::UnicodeString(chillu), icu::UnicodeString(spelled, 2));
    }
}

} // namespace

struct Romaniser::Transliterators {
    std::map<std::string, std::unique_ptr<icu::Transliterator>> byId;

    icu::Transliterator* get(const std::string& id) {
        auto it = byId.find(id);
        if (it == byId.end()) {
            UErrorCode status = U_ZERO_ERROR;
            // NFC afterwards, so that a vowel with its macron is one character for the fonts.
            std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
                icu::UnicodeString::fromUTF8(id + "; NFC"), UTRANS_FORWARD, status));
            if (U_FAILURE(status)) {
                engine::log("no transliterator %s: %s", id.c_str(), u_errorName(status));
                made.reset();
            }
            it = byId.emplace(id, std::move(made)).first;
        }
        return it->second.get();
    }
};

Romaniser::~Romaniser() = default;

Romaniser* Romaniser::getInstance() {
    static Romaniser* instance = new Romaniser();
    return instance;
}

bool Romaniser::isShown() { return engine::Preferences::getInstance()->getBoolForKey(SHOWN_KEY, false); }

void Romaniser::setShown(bool shown) {
    auto* prefs = engine::Preferences::getInstance();
    if (prefs->getBoolForKey(SHOWN_KEY, false) == shown) return;
    prefs->setBoolForKey(SHOWN_KEY, shown);
    prefs->flush();
}

std::string Romaniser::getTransliteratorId(const std::string& language) {
    static const std::map<std::string, std::string> ids = {
        {"HINDI", "Devanagari-Latin"}, {"MARATHI", "Devanagari-Latin"}, {"KANNADA", "Kannada-Latin"},
        {"TELUGU", "Telugu-Latin"},    {"TAMIL", "Tamil-Latin"},        {"MALAYALAM", "Malayalam-Latin"},
        {"BANGLA", "Bengali-Latin"},   {"ODIA", "Oriya-Latin"},         {"GUJARATI", "Gujarati-Latin"},
    };
    const auto it = ids.find(language);
    return it == ids.end() ? std::string() : it->second;
}

std::string Romaniser::romanise(const std::string& language, const std::string& word) {
    const std::string id = getTransliteratorId(language);
    if (id.empty() || word.size() > kMaxWordBytes) return {};
    std::string plain;
    for (char c : word)
        if (c != ',') plain += c;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(plain);
    // fromUTF8 puts U+FFFD where the bytes are not UTF-8; such a word is not shown half-read.
    if (text.indexOf(static_cast<char16_t>(0xFFFD)) >= 0) return {};
    if (language == "MALAYALAM") spellChillusOut(text);
    if (language == "HINDI" || language == "MARATHI") SchwaDeletion::markSilentVowels(text);
    if (language == "GUJARATI") SchwaDeletion::markSilentVowels(text, 0x0A80);
    if (language == "BANGLA") SchwaDeletion::markSilentVowels(text, 0x0980, SchwaDeletion::Rule::Bangla);
    if (!m_transliterators) m_transliterators = std::make_unique<Transliterators>();
    icu::Transliterator* transliterator = m_transliterators->get(id);
    if (!transliterator) return {};
    transliterator->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    return out;
}
