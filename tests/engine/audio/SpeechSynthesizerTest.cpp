#include "engine/audio/AudioEngine.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "engine/base/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {

class SpeechSynthesizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SpeechSynthesizer::isAvailable()) GTEST_SKIP() << "this build cannot speak";
        AudioEngine::end();
        AudioEngine::setSilent(true);
        SpeechSynthesizer::end();
    }
    void TearDown() override {
        SpeechSynthesizer::end();
        AudioEngine::end();
    }

    static std::vector<AudioEngine::Call> spoken() {
        std::vector<AudioEngine::Call> out;
        for (const auto& call : AudioEngine::getInstance()->getRecordedCalls())
            if (call.op == "playSamples") out.push_back(call);
        return out;
    }
};

TEST_F(SpeechSynthesizerTest, SpokenWordReachesTheMixerOnTheNextFrameOnly) {
    auto* speech = SpeechSynthesizer::getInstance();
    speech->speak("en-us", "water", 0.5f);
    speech->waitUntilIdle();
    EXPECT_TRUE(spoken().empty()) << "samples are handed to the main thread, not played from the worker";
    EXPECT_EQ(speech->getSpokenCount(), 1u);
    Director::getInstance()->step(1.0f / 60);
    const auto calls = spoken();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GT(calls[0].samples, 2000u);
    EXPECT_FLOAT_EQ(calls[0].gain, 0.5f);
    EXPECT_NE(calls[0].id, 0u);
}

TEST_F(SpeechSynthesizerTest, ItIsSpeakingFromTheRequestUntilItsSamplesEnd) {
    auto* speech = SpeechSynthesizer::getInstance();
    auto* director = Director::getInstance();
    EXPECT_FALSE(speech->isSpeaking());
    speech->prepare("en-us");
    speech->waitUntilIdle();
    director->step(1.0f / 60);
    EXPECT_FALSE(speech->isSpeaking()) << "loading a voice says nothing";
    speech->speak("en-us", "water");
    EXPECT_TRUE(speech->isSpeaking()) << "from the tap on, while the word is being made";
    speech->waitUntilIdle();
    director->step(1.0f / 60);
    const auto calls = spoken();
    ASSERT_EQ(calls.size(), 1u);
    director->advanceTime(0.05); // a spoken word lasts more than 0.15 s
    EXPECT_TRUE(speech->isSpeaking()) << "while the samples play";
    director->advanceTime(5.0);
    EXPECT_FALSE(speech->isSpeaking()) << "after the last sample";
}

TEST_F(SpeechSynthesizerTest, SynthesisGivesAudibleSamplesOfAPlausibleLength) {
    const SpeechSamples samples = SpeechSynthesizer::getInstance()->synthesize("hi", "पानी");
    ASSERT_GT(samples.sampleRate, 0);
    const double seconds = static_cast<double>(samples.samples.size()) / samples.sampleRate;
    EXPECT_GT(seconds, 0.15);
    EXPECT_LT(seconds, 3.0);
    const auto loudest = std::max_element(samples.samples.begin(), samples.samples.end(),
                                          [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 2000);
}

TEST_F(SpeechSynthesizerTest, UnknownVoicesAndEmptyOrHugeTextsSayNothing) {
    auto* speech = SpeechSynthesizer::getInstance();
    EXPECT_TRUE(speech->synthesize("no-such-voice", "water").samples.empty());
    EXPECT_TRUE(speech->synthesize("../../etc/passwd", "water").samples.empty());
    EXPECT_TRUE(speech->synthesize("en-us", "").samples.empty());
    EXPECT_TRUE(speech->synthesize("en-us", std::string(5000, 'a')).samples.empty());
    speech->speak("no-such-voice", "water");
    speech->waitUntilIdle();
    EXPECT_EQ(speech->getSpokenCount(), 0u);
    EXPECT_FALSE(speech->synthesize("en-us", "cat").samples.empty()) << "a bad request leaves the worker usable";
}

} // namespace
