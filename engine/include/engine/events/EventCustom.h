#pragma once

#include "engine/events/Event.h"

#include <string>

namespace engine {

/// An event known by its name, dispatched by game code to whoever listens to that name.
class EventCustom : public Event {
public:
    /// Makes an event named `name`.
    explicit EventCustom(std::string name) : Event(Type::Custom), m_name(std::move(name)) {}

    /// Returns the event's name.
    const std::string& getEventName() const { return m_name; }
    /// Attaches caller-owned data for the listeners.
    void setUserData(void* data) { m_userData = data; }
    /// Returns the attached data, or null.
    void* getUserData() const { return m_userData; }

private:
    std::string m_name;
    void* m_userData = nullptr;
};

} // namespace engine
