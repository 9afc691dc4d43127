#pragma once

namespace engine {

/// Something that happened and is handed to listeners by the event dispatcher.
class Event {
public:
    /// What kind of event it is.
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;

    /// Returns the kind of event.
    Type getType() const { return m_type; }
    /// Stops the event from reaching further listeners.
    void stopPropagation() { m_stopped = true; }
    /// Returns true once a listener stopped the event.
    bool isStopped() const { return m_stopped; }
    /// Lets a reused event propagate again.
    void resetPropagation() { m_stopped = false; }

private:
    Type m_type;
    bool m_stopped = false;
};

} // namespace engine
