#include "audio/SpeechBackend.h"

namespace engine {

// A build without a speech engine (-DLEXAVO_SPEECH=OFF): the synthesizer is there and says nothing.
std::unique_ptr<SpeechBackend> createSpeechBackend() { return nullptr; }

bool speechBuiltIn() { return false; }

bool speechOnMainThread() { return false; }

} // namespace engine
