#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

/// Sound effects and background music.
///
/// Plays through SDL2_mixer when an audio device opens; otherwise (headless runs, tests, no device) through a
/// silent backend that only records what was asked. Either way the engine keeps the state the game can query
/// (is the music playing, which effects are paused), and every call is recorded for tests.
class AudioEngine {
public:
    /// One recorded request.
    struct Call {
        std::string op; ///< "preloadEffect", "playEffect", "playSamples", "stopEffect", "pauseAllEffects", "playMusic", ...
        std::string file;
        bool loop = false;
        float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
        unsigned id = 0;
        size_t samples = 0; ///< playSamples: how many samples
    };

    /// Returns the process-wide engine, opening the audio device on first use.
    static AudioEngine* getInstance();
    /// Stops everything and closes the device; the next getInstance starts afresh.
    static void end();
    /// Makes the next getInstance use the silent recording backend (call before first use, e.g. when headless).
    static void setSilent(bool silent);

    /// Decodes an effect ahead of its first play.
    void preloadEffect(const std::string& file);
    /// Frees a decoded effect.
    void unloadEffect(const std::string& file);
    /// Plays an effect; pitch 1 is normal, pan from -1 (left) to 1 (right), gain 0 to 1; returns its id (0 = failed).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    /// Plays mono signed 16-bit samples at `sampleRate` as an effect at `gain` 0 to 1 (speech made at run
    /// time); returns its id (0 = failed).
    unsigned playSamples(const std::vector<int16_t>& samples, int sampleRate, float gain = 1.0f);
    /// Stops one playing effect.
    void stopEffect(unsigned id);
    /// Pauses every playing effect.
    void pauseAllEffects();
    /// Resumes the effects paused by pauseAllEffects.
    void resumeAllEffects();
    /// Stops every effect.
    void stopAllEffects();
    /// Sets the volume of all effects, 0 to 1.
    void setEffectsVolume(float volume);

    /// Starts the background music, replacing any playing; `loop` repeats it forever.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    /// Stops the music; `releaseData` also frees it.
    void stopBackgroundMusic(bool releaseData = false);
    /// Pauses the music.
    void pauseBackgroundMusic();
    /// Resumes paused music (nothing happens when none is paused).
    void resumeBackgroundMusic();
    /// Returns true while music plays and is not paused.
    bool isBackgroundMusicPlaying() const;
    /// Sets the music volume, 0 to 1.
    void setBackgroundMusicVolume(float volume);

    /// Returns true when sound goes nowhere (the recording backend).
    bool isSilent() const;
    /// Returns every request recorded since the last clear.
    const std::vector<Call>& getRecordedCalls() const { return m_calls; }
    /// Forgets the recorded requests.
    void clearRecordedCalls() { m_calls.clear(); }

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine();
    std::string resolve(const std::string& file) const;
    void record(const char* op, const std::string& file = {}, unsigned id = 0);

    std::unique_ptr<AudioBackend> m_backend;
    std::vector<Call> m_calls;
    std::string m_music;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_effectsPaused = false;
    unsigned m_nextId = 1;
};

} // namespace engine
