#include "engine/audio/SpeechSynthesizer.h"

#include "audio/SpeechBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

namespace engine {

namespace {
SpeechSynthesizer* g_speech = nullptr;

// The speech engine is started once per process and kept: eSpeak NG does not start cleanly a second time after
// it was stopped. Only the synthesizer's worker uses it, and one worker runs at a time.
SpeechBackend* sharedBackend() {
    static SpeechBackend* backend = createSpeechBackend().release();
    return backend;
}
} // namespace

SpeechSynthesizer* SpeechSynthesizer::getInstance() {
    if (!g_speech) g_speech = new SpeechSynthesizer();
    return g_speech;
}

void SpeechSynthesizer::end() {
    delete g_speech;
    g_speech = nullptr;
}

bool SpeechSynthesizer::isAvailable() { return speechBuiltIn(); }

SpeechSynthesizer::~SpeechSynthesizer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void SpeechSynthesizer::ensureWorker() {
    if (!m_worker.joinable() && isAvailable()) m_worker = std::thread([this] { run(); });
}

void SpeechSynthesizer::prepare(const std::string& voice) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isAvailable()) return;
    ensureWorker();
    m_queue.push_back({voice, {}, 0.0f, false, nullptr});
    m_changed.notify_all();
}

void SpeechSynthesizer::speak(const std::string& voice, const std::string& text, float gain) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isAvailable() || text.empty()) return;
    ensureWorker();
    // A word pressed again, or the next word found, replaces one that has not started.
    for (auto it = m_queue.begin(); it != m_queue.end();)
        it = it->play ? m_queue.erase(it) : it + 1;
    m_queue.push_back({voice, text, gain, true, nullptr});
    m_changed.notify_all();
}

SpeechSamples SpeechSynthesizer::synthesize(const std::string& voice, const std::string& text) {
    auto result = std::make_shared<SpeechSamples>();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!isAvailable() || text.empty()) return {};
        ensureWorker();
        m_queue.push_back({voice, text, 0.0f, false, result});
        m_changed.notify_all();
    }
    waitUntilIdle();
    return *result;
}

void SpeechSynthesizer::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return (m_queue.empty() && !m_busy) || m_stopping; });
}

unsigned SpeechSynthesizer::getSpokenCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_spoken;
}

bool SpeechSynthesizer::isSpeaking() const {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if ((m_busy && m_busyPlaying) || m_handingOver > 0) return true;
        for (const Request& request : m_queue)
            if (request.play) return true;
    }
    auto* director = Director::getInstanceIfExists();
    return director && director->getTotalTime() < m_playingUntil;
}

void SpeechSynthesizer::run() {
    m_backend = sharedBackend();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) break;
        Request request = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        m_busyPlaying = request.play;
        lock.unlock();
        const bool posted = handle(request);
        lock.lock();
        m_busy = false;
        m_busyPlaying = false;
        if (posted) ++m_spoken;
        m_changed.notify_all();
    }
}

bool SpeechSynthesizer::handle(Request& request) {
    if (!m_backend || !m_backend->setVoice(request.voice)) return false;
    // Preparing speaks a short sound into nothing, so that the first real word finds everything loaded.
    SpeechSamples samples = m_backend->synthesize(request.text.empty() ? std::string("a") : request.text);
    if (request.result) *request.result = samples;
    if (!request.play || samples.samples.empty()) return false;
    auto shared = std::make_shared<SpeechSamples>(std::move(samples));
    const float gain = request.gain;
    ++m_handingOver;
    Director::getInstance()->getScheduler()->performFunctionInMainThread([shared, gain] {
        AudioEngine::getInstance()->playSamples(shared->samples, shared->sampleRate, gain);
        if (!g_speech) return;
        --g_speech->m_handingOver;
        if (shared->sampleRate <= 0) return;
        const double seconds = static_cast<double>(shared->samples.size()) / shared->sampleRate;
        g_speech->m_playingUntil = Director::getInstance()->getTotalTime() + seconds;
    });
    return true;
}

} // namespace engine
