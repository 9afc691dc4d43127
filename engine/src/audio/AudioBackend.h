#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Where the audio engine's requests go: a real device or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Returns true when nothing is audible.
    virtual bool isSilent() const = 0;
    /// Returns false once started music has finished by itself.
    virtual bool isMusicActive() const = 0;
    /// Decodes an effect; returns false when it cannot.
    virtual bool preload(const std::string& path) = 0;
    /// Frees a decoded effect.
    virtual void unload(const std::string& path) = 0;
    /// Starts an effect under `id` (pitch 1 = as recorded); returns false when it cannot play.
    virtual bool play(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    /// Starts mono signed 16-bit samples at `rate` under `id`; returns false when they cannot play.
    virtual bool playSamples(unsigned id, const std::vector<int16_t>& samples, int rate, float gain) = 0;
    /// Stops the effect `id`.
    virtual void stop(unsigned id) = 0;
    /// Pauses (true) or resumes (false) every effect.
    virtual void pauseEffects(bool pause) = 0;
    /// Stops every effect.
    virtual void stopEffects() = 0;
    /// Sets the effects volume 0..1.
    virtual void setEffectsVolume(float volume) = 0;
    /// Starts music; returns false when it cannot.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    /// Stops music, freeing it when asked.
    virtual void stopMusic(bool release) = 0;
    /// Pauses (true) or resumes (false) music.
    virtual void pauseMusic(bool pause) = 0;
    /// Sets the music volume 0..1.
    virtual void setMusicVolume(float volume) = 0;
};

/// Returns the SDL2_mixer backend, or null when no audio device opens.
std::unique_ptr<AudioBackend> createMixerBackend();
/// Returns the backend that plays nothing.
std::unique_ptr<AudioBackend> createSilentBackend();

} // namespace engine
