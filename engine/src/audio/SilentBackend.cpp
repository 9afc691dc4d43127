/*
 * Stands in for a sound device where none is wanted. The class keeps no state, so no call depends
 * on an earlier one, and createSilentBackend hands out a fresh object that the caller owns.
 */
#include "audio/AudioBackend.h"

namespace engine {

namespace {
// Headless runs: every request succeeds and nothing is heard; the audio engine records the requests.
class SilentBackend : public AudioBackend {
public:
    bool isSilent() const override { return true; }
    // Constant: it is true before the first playMusic and stays true after stopMusic.
    bool isMusicActive() const override { return true; }
    bool preload(const std::string&) override { return true; }
    void unload(const std::string&) override {}
    bool play(unsigned, const std::string&, bool, float, float, float) override { return true; }
    bool playSamples(unsigned, const std::vector<int16_t>&, int, float) override { return true; }
    void stop(unsigned) override {}
    void pauseEffects(bool) override {}
    void stopEffects() override {}
    void setEffectsVolume(float) override {}
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic(bool) override {}
    void pauseMusic(bool) override {}
    void setMusicVolume(float) override {}
};
} // namespace

std::unique_ptr<AudioBackend> createSilentBackend() {
    return std::make_unique<SilentBackend>();
}

} // namespace engine
