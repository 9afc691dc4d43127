/*
 * Pairs an event name with a callback. create returns an autoreleased listener, so a caller that
 * wants to keep it must retain it; invoke without a callback does nothing.
 */
#include "engine/events/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom();
    listener->m_eventName = eventName;
    listener->m_callback = std::move(callback);
    listener->autorelease();
    return listener;
}

void EventListenerCustom::invoke(EventCustom* event) const {
    if (m_callback) m_callback(event);
}

} // namespace engine
