#pragma once

namespace engine {
class EventDispatcher;
class EventListenerKeyboard;
} // namespace engine

/// The desktop's Escape: a player expects it to close the pop-up on top, as its close button would, where the
/// phone's back key leaves pop-ups alone. With no pop-up on show the key goes on as the back key.
class DesktopEscapeKey {
public:
    /// Installs the listener (once), ahead of every screen's back key and the wheel's typing.
    static void install();
    /// Removes the listener; the next `install` makes a new one.
    static void uninstall();

private:
    static engine::EventListenerKeyboard* s_listener;
    static engine::EventDispatcher* s_dispatcher;
};
