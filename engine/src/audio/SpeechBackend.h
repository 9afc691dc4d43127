#pragma once

#include "engine/audio/SpeechSynthesizer.h"

#include <memory>
#include <string>

namespace engine {

/// The speech engine behind SpeechSynthesizer; called from its worker thread only (or, in a build without
/// threads, from the main thread between frames).
class SpeechBackend {
public:
    /// Whether a voice's data is at hand.
    enum class VoiceState { Ready, Loading, Missing };

    virtual ~SpeechBackend() = default;
    /// Returns whether `voice` can be selected now; where the data is fetched (the browser), the first call
    /// starts the fetch and reports Loading until it lands, and a failed fetch reports Missing once.
    virtual VoiceState voiceState(const std::string& voice) {
        (void)voice;
        return VoiceState::Ready;
    }
    /// Selects `voice` (loading it when it is not the current one); false when there is no such voice.
    virtual bool setVoice(const std::string& voice) = 0;
    /// Returns `text` spoken with the current voice; empty when it cannot.
    virtual SpeechSamples synthesize(const std::string& text) = 0;
};

/// Returns the build's speech engine, or null when it has none or it does not start.
std::unique_ptr<SpeechBackend> createSpeechBackend();
/// Returns true when the build carries a speech engine.
bool speechBuiltIn();
/// Returns true when synthesis runs on the main thread between frames, a word at a time (a build without threads).
bool speechOnMainThread();

} // namespace engine
