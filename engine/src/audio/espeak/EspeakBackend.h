#pragma once

#include "audio/SpeechBackend.h"

#include <string>

namespace engine {

/// eSpeak NG through its own API in synchronous mode: no thread of its own, the samples through a callback.
class EspeakBackend : public SpeechBackend {
public:
    ~EspeakBackend() override;

    /// Starts the library on the data folder `dataPath` (null: where the library looks by itself); false when
    /// its data is not there.
    bool open(const char* dataPath);

    bool setVoice(const std::string& voice) override;
    SpeechSamples synthesize(const std::string& text) override;

private:
    int m_rate = 0;
    std::string m_voice;
};

} // namespace engine
