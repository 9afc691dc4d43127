#include "audio/SpeechBackend.h"

#include "engine/base/Log.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace engine {

namespace {

constexpr size_t kMaxTextBytes = 1024;                  // a word or a short phrase
constexpr size_t kMaxSamples = size_t{22050} * 30;      // nothing a word needs comes near 30 s

int collect(short* wave, int count, espeak_EVENT* events) {
    auto* out = events ? static_cast<SpeechSamples*>(events->user_data) : nullptr;
    if (out && wave && count > 0 && out->samples.size() + static_cast<size_t>(count) <= kMaxSamples)
        out->samples.insert(out->samples.end(), wave, wave + count);
    return 0;
}

class EspeakBackend : public SpeechBackend {
public:
    ~EspeakBackend() override {
        if (m_rate > 0) espeak_Terminate();
    }

    bool open() {
        m_rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (m_rate <= 0) {
            logWarning("speech engine unavailable (eSpeak NG data not found)");
            return false;
        }
        espeak_SetSynthCallback(collect);
        return true;
    }

    bool setVoice(const std::string& voice) override {
        if (voice == m_voice) return true;
        if (voice.empty() || voice.size() > 40 || espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
            logWarning("no speech voice %s", voice.c_str());
            m_voice.clear();
            return false;
        }
        m_voice = voice;
        return true;
    }

    SpeechSamples synthesize(const std::string& text) override {
        SpeechSamples out;
        if (m_voice.empty() || text.empty() || text.size() > kMaxTextBytes) return out;
        out.sampleRate = m_rate;
        const espeak_ERROR status = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr, &out);
        if (status != EE_OK) out.samples.clear();
        return out;
    }

private:
    int m_rate = 0;
    std::string m_voice;
};

} // namespace

std::unique_ptr<SpeechBackend> createSpeechBackend() {
    auto backend = std::make_unique<EspeakBackend>();
    if (!backend->open()) return nullptr;
    return backend;
}

bool speechBuiltIn() { return true; }

} // namespace engine
