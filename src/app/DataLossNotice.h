#pragma once

#include <string>

/// Tells the player, once each, that something kept on disk could not be used and was replaced (the goals'
/// progress started over, the sign-in was forgotten, the saved progress was set aside): a toast in the player's
/// language through the host, on the first frame past the splash (the strings are loaded by then).
class DataLossNotice {
public:
    /// String tag: the goal files were damaged and the shipped ones were loaded.
    static constexpr const char* GOALS_RESET = "GoalsReset";
    /// String tag: the saved sign-in was damaged and forgotten.
    static constexpr const char* SIGN_IN_LOST = "SignInLost";
    /// String tag: the preferences store was damaged or foreign and set aside.
    static constexpr const char* PROGRESS_RESET = "ProgressReset";

    /// Queues the toast of string `tag`; a tag already queued or shown in this run is not queued again.
    static void report(const std::string& tag);
    /// Shows what is queued when a screen past the splash runs; called every frame once installed.
    static void showPending();
    /// Starts showing queued toasts from the director's frames.
    static void install();
    /// Stops showing them and forgets what was queued and shown.
    static void reset();
    /// Returns the tags queued and not yet shown.
    static std::string pendingTags();
};
