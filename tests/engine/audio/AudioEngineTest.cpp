#include "engine/audio/AudioEngine.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {
const char* kEffect = "Sound/sfx_coin_collect.mp3";
const char* kMusic = "Sound/bgm_gameplay.mp3";

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
        AudioEngine::end();
        AudioEngine::setSilent(true);
        audio = AudioEngine::getInstance();
    }
    void TearDown() override { AudioEngine::end(); }
    std::vector<std::string> ops() const {
        std::vector<std::string> names;
        for (const auto& call : audio->getRecordedCalls())
            names.push_back(call.op);
        return names;
    }
    AudioEngine* audio = nullptr;
};
} // namespace

TEST_F(AudioEngineTest, SilentBackendRecordsEffectsWithTheirParameters) {
    ASSERT_TRUE(audio->isSilent());
    audio->preloadEffect(kEffect);
    const unsigned id = audio->playEffect(kEffect, true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(audio->playEffect("Sound/no_such_file.mp3"), 0u); // a missing file plays nothing
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopEffect(id);
    const std::vector<std::string> expected = {"preloadEffect",   "playEffect",       "playEffect",
                                               "pauseAllEffects", "resumeAllEffects", "stopEffect"};
    EXPECT_EQ(ops(), expected);
    const auto& play = audio->getRecordedCalls()[1];
    EXPECT_EQ(play.file, kEffect);
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.pitch, 1.5f);
    EXPECT_FLOAT_EQ(play.pan, -0.5f);
    EXPECT_FLOAT_EQ(play.gain, 0.25f);
    EXPECT_EQ(play.id, id);
}

TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeAndStop) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic(); // nothing paused: nothing starts
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(kMusic, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic(); // stopped music does not come back
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("Sound/missing.mp3", false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getRecordedCalls().back().op, "playMusic");
}

TEST(AudioEngineDevice, MixerDecodesAndPlaysTheBundledMp3s) {
    // SDL's "disk" driver is a real device that writes samples to a file, so the mixer path runs without speakers.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    const std::string sink = (std::filesystem::temp_directory_path() / "lexavo_audio.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sink.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
    AudioEngine::end();
    AudioEngine::setSilent(false);
    AudioEngine* audio = AudioEngine::getInstance();
    const bool silent = audio->isSilent();
    if (!silent) {
        EXPECT_NE(audio->playEffect(kEffect, false, 1.0f, 0.5f, 0.8f), 0u);
        EXPECT_NE(audio->playEffect(kEffect, false, 1.5f, -1.0f, 1.0f), 0u); // a resampled copy
        audio->unloadEffect(kEffect);
        EXPECT_EQ(audio->playEffect("Sound/missing.mp3"), 0u);
        // Samples made at run time (speech) are converted to the device's format and freed once played.
        std::vector<int16_t> tone(5000);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(i % 50 < 25 ? 4000 : -4000);
        EXPECT_NE(audio->playSamples(tone, 22050, 0.7f), 0u);
        EXPECT_EQ(audio->playSamples({}, 22050), 0u);
        EXPECT_EQ(audio->playSamples(tone, 0), 0u);
        for (int i = 0; i < 40; ++i) audio->playSamples(tone, 16000);  // more than the mixer's channels
        audio->stopAllEffects();
        EXPECT_NE(audio->playSamples(tone, 44100), 0u) << "stopped speech frees its channel";
        audio->playBackgroundMusic(kMusic, true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->pauseBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
    AudioEngine::end();
    AudioEngine::setSilent(true);
    previous ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(sink);
    if (silent) GTEST_SKIP() << "SDL has no disk audio driver";
}
