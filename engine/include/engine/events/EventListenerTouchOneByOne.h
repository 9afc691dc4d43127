#pragma once

#include "engine/base/Types.h"
#include "engine/events/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

/// Listens to touches one at a time. A touch belongs to the listener whose `onTouchBegan` returned true; only that
/// listener hears its moves, end or cancel. A swallowing listener that claims a touch hides it from the listeners
/// below.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// Returns a new autoreleased listener without callbacks.
    static EventListenerTouchOneByOne* create();

    /// Called when a touch begins; return true to claim it.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    /// Called when a claimed touch moves.
    std::function<void(Touch*, Event*)> onTouchMoved;
    /// Called when a claimed touch ends.
    std::function<void(Touch*, Event*)> onTouchEnded;
    /// Called when a claimed touch is cancelled.
    std::function<void(Touch*, Event*)> onTouchCancelled;
    /// Called when the mouse wheel turns `notches` (positive: away from the player) over `location`; return
    /// true to take the turn, so the listeners after this one do not hear it.
    std::function<bool(const Vec2& location, float notches)> onScroll;

    /// Makes claimed touches invisible to the listeners after this one.
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    /// Returns true when claimed touches are swallowed.
    bool isSwallowTouches() const { return m_swallow; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    /// Returns true while the listener owns the touch with id `id`.
    bool hasClaimed(int id) const;
    /// Records or forgets that the listener owns touch `id` (used by the dispatcher).
    void setClaimed(int id, bool claimed);

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    bool m_swallow = false;
    std::vector<int> m_claimed;
};

} // namespace engine
