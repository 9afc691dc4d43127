#pragma once

#include <string>

/// Tells the player through the host's toast when progress cannot be written (a full or broken disk): once each
/// time saving starts to fail, as soon as a screen is there to show it on.
class DesktopSaveWarning {
public:
    /// The English text of the toast, and its tag in the string files.
    static constexpr const char* TEXT = "Progress cannot be saved (is the disk full?). It is kept and saved later.";

    /// Starts watching the preferences store; the warning stays until `uninstall`.
    static void install();
    /// Stops watching.
    static void uninstall();
    /// Returns true while a warning waits for a screen to show on.
    static bool isPending();
};
