#include "audio/espeak/EspeakBackend.h"

namespace engine {

// On the desktop eSpeak NG finds its data where Debian's espeak-ng-data put it, and runs on the worker thread.
std::unique_ptr<SpeechBackend> createSpeechBackend() {
    auto backend = std::make_unique<EspeakBackend>();
    if (!backend->open(nullptr)) return nullptr;
    return backend;
}

bool speechBuiltIn() {
    return true;
}

bool speechOnMainThread() {
    return false;
}

} // namespace engine
