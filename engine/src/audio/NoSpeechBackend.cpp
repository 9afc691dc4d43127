#include "audio/SpeechBackend.h"

namespace engine {

// A build without a speech engine (the browser): the synthesizer is there and says nothing.
std::unique_ptr<SpeechBackend> createSpeechBackend() { return nullptr; }

bool speechBuiltIn() { return false; }

} // namespace engine
