#pragma once

#include "engine/events/Event.h"
#include "engine/events/KeyCode.h"

namespace engine {

/// A key going down or coming up.
class EventKeyboard : public Event {
public:
    /// Makes the event for `code`, pressed or released.
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), m_code(code), m_pressed(pressed) {}

    /// Returns the key.
    KeyCode getKeyCode() const { return m_code; }
    /// Returns true for a press, false for a release.
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_code;
    bool m_pressed;
};

} // namespace engine
