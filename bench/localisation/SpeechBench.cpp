// The spoken word: the time from a press of the speaker button to the first audio in the mixer (synthesis on the
// speech worker, the hand-over to the main thread and the next frame that plays it), with the word's voice
// loaded as the meaning card loads it on opening, and with the voice still to load (a word of another language
// each time). Frames are stepped back to back; a real frame adds at most 16.7 ms. The aim: under 150 ms.
#include "localisation/WordSpeaker.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "engine/base/Director.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <utility>

namespace {

const std::array<std::pair<const char*, const char*>, 10> kWords{{
    {"ENGLISH", "water"}, {"HINDI", "पानी"}, {"KANNADA", "ನೀರು"}, {"TELUGU", "నీరు"}, {"TAMIL", "தண்ணீர்"},
    {"MALAYALAM", "വെള്ളം"}, {"MARATHI", "पाणी"}, {"BANGLA", "জল"}, {"ODIA", "ପାଣି"}, {"GUJARATI", "પાણી"},
}};

size_t playedSamples() {
    size_t count = 0;
    for (const auto& call : engine::AudioEngine::getInstance()->getRecordedCalls())
        count += call.op == "playSamples" ? 1 : 0;
    return count;
}

// Seconds from the request until a frame has handed the samples to the mixer.
double pressToFirstAudio(const char* language, const char* word) {
    auto* speech = engine::SpeechSynthesizer::getInstance();
    const size_t before = playedSamples();
    const auto start = std::chrono::steady_clock::now();
    speech->speak(WordSpeaker::getVoice(language), word);
    while (playedSamples() == before) {
        engine::Director::getInstance()->step(1.0f / 60);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) break;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void setUp() {
    engine::AudioEngine::setSilent(true);
    engine::AudioEngine::getInstance()->clearRecordedCalls();
}

void BM_PressToFirstAudioVoiceLoaded(benchmark::State& state) {
    if (!engine::SpeechSynthesizer::isAvailable()) return state.SkipWithError("this build cannot speak");
    setUp();
    const auto& [language, word] = kWords[static_cast<size_t>(state.range(0))];
    WordSpeaker::prepare(language);
    engine::SpeechSynthesizer::getInstance()->waitUntilIdle();
    for (auto _ : state) state.SetIterationTime(pressToFirstAudio(language, word));
    state.SetLabel(language);
}
BENCHMARK(BM_PressToFirstAudioVoiceLoaded)->DenseRange(0, 9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PressToFirstAudioVoiceToLoad(benchmark::State& state) {
    if (!engine::SpeechSynthesizer::isAvailable()) return state.SkipWithError("this build cannot speak");
    setUp();
    size_t next = 0;
    for (auto _ : state) {
        const auto& [language, word] = kWords[next++ % kWords.size()];
        state.SetIterationTime(pressToFirstAudio(language, word));
    }
}
BENCHMARK(BM_PressToFirstAudioVoiceToLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
