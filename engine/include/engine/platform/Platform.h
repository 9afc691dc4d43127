#pragma once

#include <functional>
#include <string>

namespace engine {

/// Desktop services the game reaches through its host: opening links and the clipboard.
class Platform {
public:
    /// Opens an http, https or mailto link with the desktop's opener (xdg-open), started directly without a
    /// shell and with the link as its single argument; returns false for other links or when it cannot start.
    static bool openURL(const std::string& url);
    /// Opens `url` as openURL does; `onFailed` runs on a later `pollLaunchedPrograms` (or
    /// `waitForLaunchedPrograms`) when the opener ends in failure (no program handles such links).
    static bool openURL(const std::string& url, std::function<void()> onFailed);
    /// Reaps the openers that have finished, running the failure call of each that failed; returns how many
    /// are still running.
    static int pollLaunchedPrograms();
    /// Returns true when `url` is a link openURL accepts.
    static bool isOpenableURL(const std::string& url);
    /// Replaces the program openURL starts (tests use a recorder; the default is "xdg-open").
    static void setOpenURLProgram(const std::string& program);
    /// Waits for the programs openURL started to finish, running the failure calls (for tests); returns how
    /// many were reaped.
    static int waitForLaunchedPrograms();
    /// Puts text on the clipboard (kept in memory when there is no display); returns true on success.
    static bool setClipboardText(const std::string& text);
    /// Returns the clipboard text.
    static std::string getClipboardText();
};

} // namespace engine
