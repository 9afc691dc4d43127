#pragma once

#include <string>

/// Tells the player through the host's toast when progress cannot be written (a full or broken disk): once each
/// time saving starts to fail, as soon as a screen is there to show it on.
class DesktopSaveWarning {
public:
    /// The text of the toast.
    static constexpr const char* TEXT = "Progress cannot be saved (is the disk full?). It is kept and saved later.";

    /// Starts watching the preferences store; the warning stays until `uninstall`.
    static void install();
    /// Stops watching.
    static void uninstall();
    /// Raises the warning for a failure the preferences store cannot see (the browser refusing its storage).
    static void raise();
    /// Returns true while a warning waits for a screen to show on.
    static bool isPending();
};
