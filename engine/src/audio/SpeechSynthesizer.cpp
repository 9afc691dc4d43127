#include "engine/audio/SpeechSynthesizer.h"

#include "audio/SpeechBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace engine {

namespace {
SpeechSynthesizer* g_speech = nullptr;
SpeechDataFiles g_dataFiles;
constexpr const char* kPumpKey = "speech";
// The last word played outlives the synthesizer: a word handed to the main thread may play after end().
std::mutex g_lastMutex;
SpokenWord g_last;

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int peakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

// The speech engine is started once per process and kept: eSpeak NG does not start cleanly a second time after
// it was stopped. Only the synthesizer's worker uses it, and one worker runs at a time.
SpeechBackend* sharedBackend() {
    // A null result is kept too: createSpeechBackend runs once, so a failed start is not tried
    // again.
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

bool SpeechSynthesizer::isAvailable() {
    return speechBuiltIn();
}

void SpeechSynthesizer::setDataFiles(const SpeechDataFiles& files) {
    g_dataFiles = files;
}

const SpeechDataFiles& SpeechSynthesizer::getDataFiles() {
    return g_dataFiles;
}

SpeechSynthesizer::~SpeechSynthesizer() {
    if (speechOnMainThread()) Director::getInstance()->getScheduler()->unschedule(kPumpKey, this);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void SpeechSynthesizer::ensureWorker() {
    if (!isAvailable()) return;
    if (!speechOnMainThread()) {
        if (!m_worker.joinable()) m_worker = std::thread([this] { run(); });
        return;
    }
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->isScheduled(kPumpKey, this))
        scheduler->schedule([this](float) { pump(); }, this, 0.0f, false, kPumpKey);
}

void SpeechSynthesizer::prepare(const std::string& voice) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isAvailable()) return;
    ensureWorker();
    m_queue.push_back({voice, {}, 0.0f, false, nullptr});
    m_changed.notify_all();
}

void SpeechSynthesizer::speak(const std::string& voice, const std::string& text, float gain) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!isAvailable() || text.empty()) return;
        ensureWorker();
        // A word pressed again, or the next word found, replaces one that has not started.
        for (auto it = m_queue.begin(); it != m_queue.end();)
            it = it->play ? m_queue.erase(it) : it + 1;
        m_queue.push_back({voice, text, gain, true, nullptr});
        m_changed.notify_all();
    }
    // Without threads a word takes a few milliseconds: said at once, it does not wait for the next frame (which
    // a slow device draws late), and a voice still loading keeps it for the frames to come.
    if (speechOnMainThread() && m_queue.size() == 1) pump();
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
    // Waits for the whole queue, not only this request, and needs the lock above released, since
    // waitUntilIdle takes it.
    waitUntilIdle();
    return *result;
}

void SpeechSynthesizer::waitUntilIdle() {
    if (speechOnMainThread()) return; // nothing else runs while this would wait: the frames do the work
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return (m_queue.empty() && !m_busy) || m_stopping; });
}

unsigned SpeechSynthesizer::getSpokenCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_spoken;
}

SpokenWord SpeechSynthesizer::getLastSpoken() const {
    std::lock_guard<std::mutex> lock(g_lastMutex);
    return g_last;
}

// Runs only in a build without threads, so nothing else touches the queue meanwhile.
void SpeechSynthesizer::pump() {
    if (m_queue.empty()) return;
    if (!m_backend) m_backend = sharedBackend();
    if (!m_backend) {
        m_queue.clear();
        return;
    }
    // A word waits for its voice's data; one that cannot come is dropped, and a later word asks again.
    switch (m_backend->voiceState(m_queue.front().voice)) {
    case SpeechBackend::VoiceState::Loading:
        return;
    case SpeechBackend::VoiceState::Missing:
        m_queue.pop_front();
        return;
    case SpeechBackend::VoiceState::Ready:
        break;
    }
    Request request = std::move(m_queue.front());
    m_queue.pop_front();
    if (handle(request)) ++m_spoken;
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
    const double started = nowMs();
    SpeechSamples samples = m_backend->synthesize(request.text.empty() ? std::string("a") : request.text);
    const double took = nowMs() - started;
    if (request.result) *request.result = samples;
    if (!request.play || samples.samples.empty()) return false;
    auto shared = std::make_shared<SpeechSamples>(std::move(samples));
    const float gain = request.gain;
    ++m_handingOver;
    auto play = [shared, gain, took] {
        AudioEngine::getInstance()->playSamples(shared->samples, shared->sampleRate, gain);
        const SpokenWord word{shared->samples.size(), shared->sampleRate, peakOf(shared->samples), took, nowMs()};
        {
            std::lock_guard<std::mutex> lock(g_lastMutex);
            g_last = word;
        }
        if (!g_speech) return;
        --g_speech->m_handingOver;
        if (shared->sampleRate <= 0) return;
        const double seconds = static_cast<double>(shared->samples.size()) / shared->sampleRate;
        g_speech->m_playingUntil = Director::getInstance()->getTotalTime() + seconds;
    };
    // On the main thread already, the word goes to the mixer in this frame.
    if (speechOnMainThread())
        play();
    else
        Director::getInstance()->getScheduler()->performFunctionInMainThread(play);
    return true;
}

} // namespace engine
