#pragma once

#include "engine/audio/SpeechSynthesizer.h"

#include <memory>
#include <string>

namespace engine {

/// The speech engine behind SpeechSynthesizer; called from its worker thread only.
class SpeechBackend {
public:
    virtual ~SpeechBackend() = default;
    /// Selects `voice` (loading it when it is not the current one); false when there is no such voice.
    virtual bool setVoice(const std::string& voice) = 0;
    /// Returns `text` spoken with the current voice; empty when it cannot.
    virtual SpeechSamples synthesize(const std::string& text) = 0;
};

/// Returns the build's speech engine, or null when it has none or it does not start.
std::unique_ptr<SpeechBackend> createSpeechBackend();
/// Returns true when the build carries a speech engine.
bool speechBuiltIn();

} // namespace engine
