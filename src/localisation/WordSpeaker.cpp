#include "localisation/WordSpeaker.h"

#include "app/GameController.h"

#include "engine/audio/SpeechSynthesizer.h"
#include "engine/storage/Preferences.h"

#include <map>

namespace {

constexpr size_t kMaxWordBytes = 256;

// English is written for the wheel in capitals; said in lower case it is read as a word, not letter by letter.
std::string spokenForm(const std::string& language, const std::string& word) {
    std::string out;
    for (char c : word) {
        if (c == ',') continue;
        if (language == "ENGLISH" && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    return out;
}

} // namespace

bool WordSpeaker::isSayFoundOn() { return engine::Preferences::getInstance()->getBoolForKey(SAY_FOUND_KEY, false); }

void WordSpeaker::setSayFoundOn(bool on) {
    auto* prefs = engine::Preferences::getInstance();
    if (prefs->getBoolForKey(SAY_FOUND_KEY, false) == on) return;
    prefs->setBoolForKey(SAY_FOUND_KEY, on);
    prefs->flush();
}

std::string WordSpeaker::getVoice(const std::string& language) {
    // eSpeak NG's voice names, as espeak-ng-data/lang/ files them (English: "en-us" of gmw/en-US).
    static const std::map<std::string, std::string> voices = {
        {"ENGLISH", "en-us"}, {"HINDI", "hi"},     {"KANNADA", "kn"}, {"TELUGU", "te"}, {"TAMIL", "ta"},
        {"MALAYALAM", "ml"},  {"MARATHI", "mr"},   {"BANGLA", "bn"},  {"ODIA", "or"},   {"GUJARATI", "gu"},
    };
    const auto it = voices.find(language);
    return it == voices.end() ? std::string() : it->second;
}

bool WordSpeaker::isAvailable() { return engine::SpeechSynthesizer::isAvailable(); }

void WordSpeaker::prepare(const std::string& language) {
    const std::string voice = getVoice(language);
    if (!voice.empty() && isAvailable()) engine::SpeechSynthesizer::getInstance()->prepare(voice);
}

bool WordSpeaker::sayWord(const std::string& language, const std::string& word) {
    const std::string voice = getVoice(language);
    const std::string text = spokenForm(language, word);
    if (voice.empty() || text.empty() || text.size() > kMaxWordBytes || !isAvailable()) return false;
    if (!GameController::getInstance()->isSFXEnabled()) return false;
    engine::SpeechSynthesizer::getInstance()->speak(voice, text);
    return true;
}

bool WordSpeaker::isSpeaking() { return isAvailable() && engine::SpeechSynthesizer::getInstance()->isSpeaking(); }

void WordSpeaker::onWordFound(const std::string& language, const std::string& word) {
    if (isSayFoundOn()) sayWord(language, word);
}
