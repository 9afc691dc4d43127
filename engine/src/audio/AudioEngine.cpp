/*
 * Passes sound requests to one backend, either a real mixer or a silent one, and logs them in
 * m_calls, apart from volume changes. File names are resolved to full paths before the backend
 * sees them, while the log keeps the names as given. Effects are known by the ids handed out here,
 * and flags kept here decide whether a pause or resume needs to go further.
 */
#include "engine/audio/AudioEngine.h"

#include "audio/AudioBackend.h"
#include "engine/storage/FileUtils.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
AudioEngine* g_audio = nullptr;
bool g_silent = false;

bool wantSilent() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return g_silent || (driver && std::strcmp(driver, "dummy") == 0);
}
} // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!g_audio) g_audio = new AudioEngine();
    return g_audio;
}

void AudioEngine::end() {
    delete g_audio;
    g_audio = nullptr;
}

// Read only while the engine is constructed, so set it before the first getInstance or between end
// and the next one; a live engine keeps its backend.
void AudioEngine::setSilent(bool silent) {
    g_silent = silent;
}

AudioEngine::AudioEngine() {
    if (!wantSilent()) m_backend = createMixerBackend();
    // Reached with no backend when silence is wanted or no audio device opens; the other methods
    // use m_backend without a null check.
    if (!m_backend) m_backend = createSilentBackend();
}

AudioEngine::~AudioEngine() = default;

bool AudioEngine::isSilent() const {
    return m_backend->isSilent();
}

// An empty result tells the callers that there is nothing to load or play.
std::string AudioEngine::resolve(const std::string& file) const {
    return file.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(file);
}

void AudioEngine::record(const char* op, const std::string& file, unsigned id) {
    Call call;
    call.op = op;
    call.file = file;
    call.id = id;
    m_calls.push_back(std::move(call));
}

void AudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    if (const std::string path = resolve(file); !path.empty()) m_backend->preload(path);
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect", file);
    if (const std::string path = resolve(file); !path.empty()) m_backend->unload(path);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const std::string path = resolve(file);
    // An id is used up only when the sound starts; a failure returns 0 and leaves m_nextId for the
    // next attempt.
    const unsigned id = !path.empty() && m_backend->play(m_nextId, path, loop, pitch, pan, gain) ? m_nextId++ : 0;
    Call call{"playEffect", file, loop, pitch, pan, gain, id};
    m_calls.push_back(std::move(call));
    return id;
}

unsigned AudioEngine::playSamples(const std::vector<int16_t>& samples, int sampleRate, float gain) {
    // Empty samples or a rate of 0 or below do not reach the backend, yet the call is still
    // logged, with id 0.
    const bool played = !samples.empty() && sampleRate > 0 && m_backend->playSamples(m_nextId, samples, sampleRate, gain);
    const unsigned id = played ? m_nextId++ : 0;
    Call call{"playSamples", {}, false, 1.0f, 0.0f, gain, id, samples.size()};
    m_calls.push_back(std::move(call));
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    record("stopEffect", {}, id);
    m_backend->stop(id);
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    m_effectsPaused = true;
    m_backend->pauseEffects(true);
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    // The request is logged either way, but the backend hears of it only if a pause is in force.
    if (!m_effectsPaused) return;
    m_effectsPaused = false;
    m_backend->pauseEffects(false);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    // Stopping also ends the pause, so a later resume has nothing to do.
    m_effectsPaused = false;
    m_backend->stopEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    m_backend->setEffectsVolume(volume);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Call call{"playMusic", file, loop};
    m_calls.push_back(std::move(call));
    const std::string path = resolve(file);
    // The name is kept even if playing fails, since later stop, pause and resume entries log it.
    m_music = file;
    m_musicPlaying = !path.empty() && m_backend->playMusic(path, loop);
    m_musicPaused = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record("stopMusic", m_music);
    m_backend->stopMusic(releaseData);
    m_musicPlaying = m_musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseMusic", m_music);
    if (!m_musicPlaying || m_musicPaused) return;
    m_musicPaused = true;
    m_backend->pauseMusic(true);
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeMusic", m_music);
    if (!m_musicPlaying || !m_musicPaused) return;
    m_musicPaused = false;
    m_backend->pauseMusic(false);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // m_musicPlaying stays true when a track runs out by itself, so the backend is asked as well.
    return m_musicPlaying && !m_musicPaused && m_backend->isMusicActive();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_backend->setMusicVolume(volume);
}

} // namespace engine
