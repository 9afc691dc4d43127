#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

#include <functional>

namespace engine {

class Event;

/// Listens to key presses and releases (the phone's back key is `KeyCode::Back`, code 6).
class EventListenerKeyboard : public EventListener {
public:
    /// Returns a new autoreleased listener without callbacks.
    static EventListenerKeyboard* create();

    /// Called when a key goes down.
    std::function<void(KeyCode, Event*)> onKeyPressed;
    /// Called when a key comes up.
    std::function<void(KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

protected:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

} // namespace engine
