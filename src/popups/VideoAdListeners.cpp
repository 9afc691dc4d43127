/*
 * Subscribes an owner to up to three named dispatcher events and keeps a weak handle to each
 * listener for removal. One index ties it together: slot i of the name table, the handler list and
 * the handle array is the same event.
 */
#include "popups/VideoAdListeners.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"

namespace {

const char* const kEvents[3] = {"videoAdAvailable", "videoAdSuccess", "videoAdFailure"};

void removeListener(engine::WeakHandle<engine::EventListenerCustom>& handle) {
    auto* alive = handle.get();
    // At shutdown the director may already be gone; then only the handle is reset.
    if (alive && engine::Director::getInstanceIfExists())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(alive);
    handle = {};
}

} // namespace

VideoAdListeners::~VideoAdListeners() { clear(); }

void VideoAdListeners::listen(Handlers handlers) {
    clear();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const std::function<void()>* list[3] = {&handlers.available, &handlers.success, &handlers.failure};
    for (int i = 0; i < 3; ++i) {
        if (!*list[i]) continue;
        // Copied into the lambda, because `handlers` ends with this call.
        auto handler = *list[i];
        m_listeners[i] = dispatcher->addCustomEventListener(kEvents[i], [handler](engine::EventCustom*) { handler(); });
    }
}

void VideoAdListeners::stopListeningForAvailable() { removeListener(m_listeners[0]); }

void VideoAdListeners::clear() {
    for (auto& listener : m_listeners)
        removeListener(listener);
}
