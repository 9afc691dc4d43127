#pragma once

#include "engine/base/Ref.h"

#include <functional>

namespace engine {
class EventListenerCustom;
}

/// The three rewarded-video events a reward pop-up listens to ("videoAdAvailable", "videoAdSuccess",
/// "videoAdFailure"), registered together and removed together when the owner goes.
class VideoAdListeners {
public:
    /// What the owner does on each event.
    struct Handlers {
        std::function<void()> available;
        std::function<void()> success;
        std::function<void()> failure;
    };

    VideoAdListeners() = default;
    ~VideoAdListeners();
    VideoAdListeners(const VideoAdListeners&) = delete;
    VideoAdListeners& operator=(const VideoAdListeners&) = delete;

    /// Registers the handlers (replacing earlier ones); an empty handler registers nothing.
    void listen(Handlers handlers);
    /// Removes the "videoAdAvailable" listener only (a doubled reward no longer cares).
    void stopListeningForAvailable();
    /// Removes every listener.
    void clear();

private:
    engine::WeakHandle<engine::EventListenerCustom> m_listeners[3];
};
