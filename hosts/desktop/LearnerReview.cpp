/*
 * Answers two command-line requests about a word without opening a window, through run.
 * printMeaning looks the word up and prints one JSON object on standard output, while writeSpeech
 * synthesizes it, wraps the samples in a WAV header in memory and writes the whole file in one
 * call. When both requests are present, run takes the meaning and the speech is not written.
 */
#include "LearnerReview.h"

#include "localisation/MeaningIndex.h"
#include "localisation/Romaniser.h"
#include "localisation/WordSpeaker.h"

#include "engine/audio/SpeechSynthesizer.h"
#include "engine/storage/AtomicFile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

namespace {

std::string languageOf(const AppFlags& flags) { return flags.language.empty() ? "ENGLISH" : flags.language; }

int printMeaning(const AppFlags& flags) {
    const std::string language = languageOf(flags);
    const auto meaning = MeaningIndex::getInstance()->findMeaning(language, flags.meaning);
    const std::string reading = Romaniser::getInstance()->romanise(language, flags.meaning);
    // The lookups above receive the argument with its commas, but the card shows it joined:
    // "c,a,t" prints as "cat".
    std::string word;
    for (char c : flags.meaning)
        if (c != ',') word += c;
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> json(out);
    json.StartObject();
    json.Key("word");
    json.String(word.c_str());
    json.Key("language");
    json.String(language.c_str());
    json.Key("reading");
    reading.empty() ? json.Null() : json.String(reading.c_str());
    json.Key("meaning");
    const std::string text = meaning ? meaning->getText() : std::string();
    text.empty() ? json.Null() : json.String(text.c_str());
    json.EndObject();
    std::printf("%s\n", out.GetString());
    return 0;
}

// Emits the lowest byte first, as WAV fields require: 0x1234 in two bytes becomes 34 12.
void putLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A mono 16-bit PCM WAV file.
std::string wavBytes(const engine::SpeechSamples& speech) {
    const auto dataBytes = static_cast<uint32_t>(speech.samples.size() * 2);
    const auto rate = static_cast<uint32_t>(speech.sampleRate);
    std::string out = "RIFF";
    // The RIFF size leaves out the first eight bytes, so it is 36 header bytes plus the data: 1000
    // samples give 2000 data bytes and 2036 here.
    putLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);  // PCM
    putLittle(out, 1, 2);  // mono
    putLittle(out, rate, 4);
    // Bytes per second, at two bytes a sample: a rate of 22050 gives 44100.
    putLittle(out, rate * 2, 4);
    putLittle(out, 2, 2);
    putLittle(out, 16, 2);
    out += "data";
    putLittle(out, dataBytes, 4);
    for (int16_t sample : speech.samples) putLittle(out, static_cast<uint16_t>(sample), 2);
    return out;
}

int writeSpeech(const AppFlags& flags) {
    const std::string voice = WordSpeaker::getVoice(languageOf(flags));
    const engine::SpeechSamples speech = engine::SpeechSynthesizer::getInstance()->synthesize(voice, flags.say);
    engine::SpeechSynthesizer::end();
    // Returning here means that no WAV file is written when there are no samples.
    if (speech.samples.empty()) {
        std::fprintf(stderr, "lexavo: nothing to say for %s (%s)\n", flags.say.c_str(),
                     engine::SpeechSynthesizer::isAvailable() ? voice.c_str() : "this build cannot speak");
        return 1;
    }
    const std::string bytes = wavBytes(speech);
    std::string error;
    if (!engine::AtomicFile::write(flags.wav, bytes.data(), bytes.size(), &error)) {
        std::fprintf(stderr, "lexavo: cannot write %s: %s\n", flags.wav.c_str(), error.c_str());
        return 2;
    }
    return 0;
}

} // namespace

bool LearnerReview::isWanted(const AppFlags& flags) { return !flags.meaning.empty() || !flags.say.empty(); }

int LearnerReview::run(const AppFlags& flags) { return !flags.meaning.empty() ? printMeaning(flags) : writeSpeech(flags); }
