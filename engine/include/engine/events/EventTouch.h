#pragma once

#include "engine/events/Event.h"

namespace engine {

enum class TouchPhase;

/// A touch beginning, moving, ending or being cancelled.
class EventTouch : public Event {
public:
    /// Makes the event for `phase`.
    explicit EventTouch(TouchPhase phase) : Event(Type::Touch), m_phase(phase) {}

    /// Returns the phase of the touch.
    TouchPhase getPhase() const { return m_phase; }

private:
    TouchPhase m_phase;
};

} // namespace engine
