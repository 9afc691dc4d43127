#include "audio/espeak/EspeakBackend.h"

#include "engine/base/Log.h"

#include <espeak-ng/espeak_ng.h>

namespace engine {

namespace {

constexpr size_t kMaxTextBytes = 1024;             // a word or a short phrase
constexpr size_t kMaxSamples = size_t{22050} * 30; // nothing a word needs comes near 30 s

// A voice is named by letters, digits and hyphens ("en-us"); anything else could name a file elsewhere.
bool plainName(const std::string& voice) {
    if (voice.empty() || voice.size() > 40) return false;
    for (char c : voice)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

int collect(short* wave, int count, espeak_EVENT* events) {
    auto* out = events ? static_cast<SpeechSamples*>(events->user_data) : nullptr;
    // A chunk that would take the total past kMaxSamples is left out whole. Returning 0 tells the
    // library to go on.
    if (out && wave && count > 0 && out->samples.size() + static_cast<size_t>(count) <= kMaxSamples)
        out->samples.insert(out->samples.end(), wave, wave + count);
    return 0;
}

} // namespace

EspeakBackend::~EspeakBackend() {
    if (m_rate > 0) espeak_ng_Terminate();
}

bool EspeakBackend::open(const char* dataPath) {
    espeak_ng_InitializePath(dataPath);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        logWarning("speech engine unavailable (eSpeak NG data not found)");
        return false;
    }
    // Synchronous: no thread of its own, so it starts and stops cleanly again.
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
        espeak_ng_Terminate();
        return false;
    }
    m_rate = espeak_ng_GetSampleRate();
    espeak_SetSynthCallback(collect);
    return m_rate > 0;
}

bool EspeakBackend::setVoice(const std::string& voice) {
    if (voice == m_voice) return true;
    if (!plainName(voice) || espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) {
        logWarning("no speech voice %s", voice.c_str());
        m_voice.clear();
        return false;
    }
    m_voice = voice;
    return true;
}

SpeechSamples EspeakBackend::synthesize(const std::string& text) {
    SpeechSamples out;
    if (m_voice.empty() || text.empty() || text.size() > kMaxTextBytes) return out;
    out.sampleRate = m_rate;
    const espeak_ng_STATUS status =
        espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &out);
    if (status != ENS_OK) out.samples.clear();
    return out;
}

} // namespace engine
