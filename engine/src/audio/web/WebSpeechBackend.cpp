// eSpeak NG in the page: its data is not in the asset package but fetched beside the page when first needed, the
// phoneme data every voice shares once and then each voice's own pack, and written into the page's memory file
// system where the library reads it. No threads: the synthesizer calls it between frames, a word at a time.
#include "audio/VoicePack.h"
#include "audio/espeak/EspeakBackend.h"

#include "engine/base/Log.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <map>

namespace engine {

namespace {

constexpr const char* kDataDir = "/espeak-ng-data";
constexpr unsigned long long kMaxPackBytes = 4ull << 20; // the largest voice pack is a few hundred KB

enum class Fetch { None, Running, Done, Failed };

class WebSpeechBackend : public SpeechBackend {
public:
    VoiceState voiceState(const std::string& voice) override {
        const SpeechDataFiles& files = SpeechSynthesizer::getDataFiles();
        const auto name = files.voices.find(voice);
        if (name == files.voices.end() || files.shared.empty()) return VoiceState::Missing;
        const VoiceState shared = fetched(files.base + files.shared);
        const VoiceState own = fetched(files.base + name->second);
        if (shared == VoiceState::Missing || own == VoiceState::Missing) return VoiceState::Missing;
        if (shared == VoiceState::Loading || own == VoiceState::Loading) return VoiceState::Loading;
        if (!m_engine && !m_failed) {
            m_engine = std::make_unique<EspeakBackend>();
            if (!m_engine->open(kDataDir)) {
                m_engine.reset();
                m_failed = true;
            }
        }
        return m_engine ? VoiceState::Ready : VoiceState::Missing;
    }

    bool setVoice(const std::string& voice) override { return m_engine && m_engine->setVoice(voice); }

    SpeechSamples synthesize(const std::string& text) override {
        return m_engine ? m_engine->synthesize(text) : SpeechSamples{};
    }

private:
    // Starts fetching `url` on first asking; a failed fetch is told once and tried again when next asked.
    VoiceState fetched(const std::string& url) {
        Fetch& state = m_fetches[url];
        switch (state) {
        case Fetch::Done:
            return VoiceState::Ready;
        case Fetch::Running:
            return VoiceState::Loading;
        case Fetch::Failed:
            state = Fetch::None;
            return VoiceState::Missing;
        case Fetch::None:
            break;
        }
        state = Fetch::Running;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.userData = &state; // map nodes stay put: the pointer lives as long as the backend
        attr.onsuccess = [](emscripten_fetch_t* fetch) { landed(fetch, fetch->status == 200); };
        attr.onerror = [](emscripten_fetch_t* fetch) { landed(fetch, false); };
        emscripten_fetch(&attr, url.c_str());
        return VoiceState::Loading;
    }

    static void landed(emscripten_fetch_t* fetch, bool ok) {
        auto* state = static_cast<Fetch*>(fetch->userData);
        ok = ok && fetch->numBytes <= kMaxPackBytes &&
             installVoicePack(std::string(fetch->data, static_cast<size_t>(fetch->numBytes)), kDataDir);
        if (!ok) logWarning("speech data %s could not be loaded (status %d)", fetch->url, fetch->status);
        *state = ok ? Fetch::Done : Fetch::Failed;
        emscripten_fetch_close(fetch);
    }

    std::map<std::string, Fetch> m_fetches;
    std::unique_ptr<EspeakBackend> m_engine;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<SpeechBackend> createSpeechBackend() {
    return std::make_unique<WebSpeechBackend>();
}

bool speechBuiltIn() {
    return true;
}

bool speechOnMainThread() {
    return true;
}

} // namespace engine
