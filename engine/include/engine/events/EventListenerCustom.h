#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

/// Listens to custom events of one name.
class EventListenerCustom : public EventListener {
public:
    /// Returns a new autoreleased listener calling `callback` for events named `eventName`.
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);

    /// Returns the event name listened to.
    const std::string& getEventName() const { return m_eventName; }
    /// Calls the callback (used by the dispatcher).
    void invoke(EventCustom* event) const;
    bool checkAvailable() const override { return static_cast<bool>(m_callback); }

protected:
    EventListenerCustom() : EventListener(Type::Custom) {}

private:
    std::string m_eventName;
    std::function<void(EventCustom*)> m_callback;
};

} // namespace engine
