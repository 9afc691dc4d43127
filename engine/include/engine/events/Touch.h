#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

/// One finger (or the mouse) on the screen, with its locations in design units (origin bottom-left).
class Touch : public Ref {
public:
    /// Returns a new autoreleased touch with id `id` at `location`.
    static Touch* create(int id, const Vec2& location);

    /// Returns the id that tells simultaneous touches apart.
    int getId() const { return m_id; }
    /// Returns the current location.
    Vec2 getLocation() const { return m_location; }
    /// Returns the location before the last move.
    Vec2 getPreviousLocation() const { return m_previous; }
    /// Returns the location where the touch began.
    Vec2 getStartLocation() const { return m_start; }
    /// Returns the movement of the last move.
    Vec2 getDelta() const { return m_location - m_previous; }
    /// Moves the touch to `location`, keeping the previous location.
    void moveTo(const Vec2& location);

private:
    Touch() = default;

    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

} // namespace engine
