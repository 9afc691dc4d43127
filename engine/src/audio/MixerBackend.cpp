/*
 * Plays effects, run-time samples and music through SDL_mixer. Files are decoded once and cached
 * by path, pitched effects are cached as resampled copies, and run-time samples are converted for
 * a single play and freed later. Each started effect records its mixer channel under the caller's
 * id so that stop can find it. A successful open must come before any other use.
 */
#include "audio/AudioBackend.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <map>

namespace engine {

namespace {
// How many effects can sound at once; halt scans the same range, so it must match the number
// allocated in open.
constexpr int kChannels = 32;

class MixerBackend : public AudioBackend {
public:
    ~MixerBackend() override {
        // If open failed, nothing was loaded and the mixer is not running.
        if (!m_open) return;
        // Silence everything first, then free the sounds while the mixer is still open, and close
        // the device last.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        for (auto& [path, chunk] : m_chunks)
            Mix_FreeChunk(chunk);
        for (Made& made : m_made)
            freeMade(made);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            logWarning("audio device unavailable: %s", Mix_GetError());
            // Balances the SDL_InitSubSystem above, as the destructor skips its own when m_open is
            // false.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        m_open = true;
        return true;
    }

    bool isSilent() const override { return false; }
    bool isMusicActive() const override { return Mix_PlayingMusic() != 0; }

    bool preload(const std::string& path) override { return chunk(path) != nullptr; }

    void unload(const std::string& path) override {
        for (auto it = m_pitched.begin(); it != m_pitched.end();) {
            // The keys of pitched copies are the path, an @ and the pitch; including the @ keeps a
            // longer path with the same beginning from matching.
            if (it->first.rfind(path + "@", 0) != 0) {
                ++it;
                continue;
            }
            // Halt before freeing, so that no channel is still reading the samples.
            halt(it->second.chunk);
            Mix_FreeChunk(it->second.chunk);
            SDL_free(it->second.samples);
            it = m_pitched.erase(it);
        }
        auto found = m_chunks.find(path);
        if (found == m_chunks.end()) return;
        halt(found->second);
        Mix_FreeChunk(found->second);
        m_chunks.erase(found);
    }

    bool play(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override {
        // A pitch within 0.01 of normal uses the plain sound and saves making a copy.
        Mix_Chunk* sound = std::fabs(pitch - 1.0f) < 0.01f ? chunk(path) : pitched(path, pitch);
        if (!sound) return false;
        // The first -1 takes any free channel, and a loop count of -1 repeats without end; a
        // negative result means the sound did not start.
        const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
        if (channel < 0) return false;
        // Gain 0.5 at effects volume 0.5 gives 0.25 * 128 = 32. The volume is fixed here, so
        // setEffectsVolume affects only effects started after it.
        Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * m_effectsVolume * MIX_MAX_VOLUME));
        const float p = std::clamp(pan, -1.0f, 1.0f);
        // Panning only turns down the far side: pan -0.5 gives left 255 and right 128.
        Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p))),
                       static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p))));
        m_channelOf[id] = channel;
        return true;
    }

    bool playSamples(unsigned id, const std::vector<int16_t>& samples, int rate, float gain) override {
        // Finished samples are freed here, on the next call, since nothing else watches for their
        // end.
        reapMade();
        Made made = convert(samples, rate);
        if (!made.chunk) return false;
        const int channel = Mix_PlayChannel(-1, made.chunk, 0);
        if (channel < 0) {
            // The channel is still -1 at this point, so freeMade only releases memory and halts
            // nothing.
            freeMade(made);
            return false;
        }
        Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * m_effectsVolume * MIX_MAX_VOLUME));
        Mix_SetPanning(channel, 255, 255);
        made.channel = channel;
        m_made.push_back(made);
        m_channelOf[id] = channel;
        return true;
    }

    void stop(unsigned id) override {
        auto found = m_channelOf.find(id);
        if (found == m_channelOf.end()) return;
        Mix_HaltChannel(found->second);
        m_channelOf.erase(found);
    }

    void pauseEffects(bool pause) override { pause ? Mix_Pause(-1) : Mix_Resume(-1); }
    void stopEffects() override {
        Mix_HaltChannel(-1);
        m_channelOf.clear();
    }
    void setEffectsVolume(float volume) override { m_effectsVolume = std::clamp(volume, 0.0f, 1.0f); }

    bool playMusic(const std::string& path, bool loop) override {
        // Asking for the loaded track again restarts it without reading the file a second time.
        if (path != m_musicPath) {
            Mix_HaltMusic();
            if (m_music) Mix_FreeMusic(m_music);
            m_music = Mix_LoadMUS(path.c_str());
            // A failed load leaves the path empty, so the next request for the same file tries
            // again.
            m_musicPath = m_music ? path : std::string();
        }
        // SDL_mixer takes -1 as endless and 1 as a single play.
        return m_music && Mix_PlayMusic(m_music, loop ? -1 : 1) == 0;
    }

    void stopMusic(bool release) override {
        Mix_HaltMusic();
        if (release && m_music) {
            Mix_FreeMusic(m_music);
            m_music = nullptr;
            m_musicPath.clear();
        }
    }

    void pauseMusic(bool pause) override { pause ? Mix_PauseMusic() : Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override {
        Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

private:
    static void halt(Mix_Chunk* sound) {
        for (int channel = 0; channel < kChannels; ++channel)
            if (Mix_GetChunk(channel) == sound && Mix_Playing(channel)) Mix_HaltChannel(channel);
    }

    // Failed loads are not cached, so a later call tries the file again.
    Mix_Chunk* chunk(const std::string& path) {
        if (auto found = m_chunks.find(path); found != m_chunks.end()) return found->second;
        Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
        if (loaded) m_chunks[path] = loaded;
        return loaded;
    }

    // Samples made at run time (speech), converted to the device's format; freed once their channel is done.
    struct Made {
        Mix_Chunk* chunk = nullptr;
        Uint8* bytes = nullptr;
        int channel = -1;
    };

    static void freeMade(Made& made) {
        if (made.chunk) {
            // The channel may have moved on to another sound, so halt it only if it still holds
            // this chunk.
            if (made.channel >= 0 && Mix_GetChunk(made.channel) == made.chunk) Mix_HaltChannel(made.channel);
            Mix_FreeChunk(made.chunk);
        }
        // Chunks made from raw memory do not free their samples, so the buffer is released
        // separately, after the chunk.
        SDL_free(made.bytes);
        made = Made();
    }

    void reapMade() {
        for (auto it = m_made.begin(); it != m_made.end();) {
            // Both tests are needed: the channel may be idle, or busy with a newer sound. A paused
            // channel still counts as playing, so paused samples are kept.
            if (Mix_Playing(it->channel) && Mix_GetChunk(it->channel) == it->chunk) {
                ++it;
                continue;
            }
            freeMade(*it);
            it = m_made.erase(it);
        }
    }

    // Turns mono 16-bit samples into the device's rate, format and channel count. A null chunk in
    // the result means failure, and any buffer has then been freed.
    static Made convert(const std::vector<int16_t>& samples, int rate) {
        Made made;
        int deviceRate = 0, channels = 0;
        Uint16 format = 0;
        if (samples.empty() || rate <= 0 || !Mix_QuerySpec(&deviceRate, &format, &channels)) return made;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), deviceRate) < 0)
            return made;
        const size_t bytes = samples.size() * sizeof(int16_t);
        cvt.len = static_cast<int>(bytes);
        // SDL converts in place, so the buffer must hold the largest stage, len_mult times the
        // input.
        cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(std::max(1, cvt.len_mult))));
        if (!cvt.buf) return made;
        std::memcpy(cvt.buf, samples.data(), bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            SDL_free(cvt.buf);
            return made;
        }
        // Without a conversion len_cvt is not the size to use; the data keeps its input length.
        const int length = cvt.needed ? cvt.len_cvt : cvt.len;
        // The chunk points into this buffer without copying it, so the buffer must outlive the
        // chunk.
        made.chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(length));
        if (!made.chunk) {
            SDL_free(cvt.buf);
            return made;
        }
        made.bytes = cvt.buf;
        return made;
    }

    struct Pitched {
        Mix_Chunk* chunk;
        Uint8* samples; // owned here: chunks made from raw memory do not free it
    };

    // SDL_mixer has no pitch control, so a pitched effect is a resampled copy, made once per pitch.
    Mix_Chunk* pitched(const std::string& path, float pitch) {
        // The limits keep a copy to about four times the source length at most.
        pitch = std::clamp(pitch, 0.25f, 4.0f);
        // Pitches that round to the same hundredth share a copy: 1.498 and 1.502 both give 150.
        const std::string key = path + "@" + std::to_string(std::lround(pitch * 100));
        if (auto found = m_pitched.find(key); found != m_pitched.end()) return found->second.chunk;
        Mix_Chunk* source = chunk(path);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // The loop below handles only 16-bit samples in system byte order; in other formats the
        // sound plays at its own pitch.
        if (!source || !Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels <= 0)
            return source;
        const auto* in = reinterpret_cast<const Sint16*>(source->abuf);
        const size_t frames = source->alen / (sizeof(Sint16) * channels);
        // Higher pitch means fewer frames at the same rate: 1000 frames at pitch 2 become 500, at
        // 0.5 they become 2000.
        const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
        if (frames < 2 || outFrames == 0) return source;
        auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * channels * sizeof(Sint16)));
        if (!out) return source;
        for (size_t f = 0; f < outFrames; ++f) {
            // Each output frame blends two neighbours: at pitch 1.5, frame 3 reads position 4.5,
            // half of frame 4 and half of frame 5. Positions past the last frame are held on it,
            // so neither index leaves the source.
            const double at = std::min(static_cast<double>(f) * pitch, static_cast<double>(frames - 1));
            const size_t i = static_cast<size_t>(at);
            const size_t j = std::min(i + 1, frames - 1);
            const double t = at - static_cast<double>(i);
            for (int c = 0; c < channels; ++c)
                out[f * channels + c] = static_cast<Sint16>(in[i * channels + c] * (1 - t) + in[j * channels + c] * t);
        }
        auto* bytes = reinterpret_cast<Uint8*>(out);
        Mix_Chunk* made = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(outFrames * channels * sizeof(Sint16)));
        if (!made) {
            SDL_free(out);
            return source;
        }
        m_pitched[key] = {made, bytes};
        return made;
    }

    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, Pitched> m_pitched;
    std::map<unsigned, int> m_channelOf;
    std::vector<Made> m_made;
    Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    float m_effectsVolume = 1.0f;
    bool m_open = false;
};

} // namespace

std::unique_ptr<AudioBackend> createMixerBackend() {
    auto backend = std::make_unique<MixerBackend>();
    // On failure m_open is still false, so destroying the backend here does no mixer calls.
    if (!backend->open()) return nullptr;
    return backend;
}

} // namespace engine
