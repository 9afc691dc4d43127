#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application;

/// The engine's command-line flags, as parsed.
struct RunnerOptions {
    bool headless = false;     ///< --headless: offscreen software drawing, silent audio
    int frames = -1;           ///< --frames N: run N frames of 1/60 s, then quit (-1 = until the app ends)
    std::string screenshot;    ///< --screenshot FILE: write one frame as PNG
    double screenshotAt = 0.0; ///< --at SECONDS: the virtual time of that frame
    std::string dataDir;       ///< --data-dir DIR: the writable directory
    int width = 540;           ///< --size WxH: the window or offscreen frame in pixels
    int height = 799;
    bool sizeGiven = false;    ///< --size was on the command line (it then wins over the remembered window size)
    bool verbose = false;      ///< --verbose: every log line on the terminal, not only warnings and errors
    bool frameStats = false;   ///< --frame-stats: print the slowest and 99th-percentile window frame time on exit
    std::vector<std::string> appArguments; ///< everything else, in order, for the app to read
    std::string error;                     ///< set when a flag lacks its value or has a bad one
    std::vector<std::string> notices;      ///< values that were cut to their limit, said once the log is open
};

/// Runs an application on the desktop: parses the engine's flags, opens the window (or an offscreen target),
/// maps the mouse to one finger, Escape to the back key, letters, digits and editing keys to theirs, minimise and focus loss to the
/// background, and steps the director by 1/60 s of virtual time per frame.
class DesktopRunner {
public:
    /// Parses the flags (argv[0] is skipped); unknown flags and their values go to appArguments.
    static RunnerOptions parseArguments(int argc, const char* const* argv);
    /// Runs `app` until it ends, the window closes or the frame count is reached; returns the exit code (1 when
    /// no display or no screenshot could be had, 2 for bad flags).
    static int run(int argc, char** argv, Application& app);
    /// Sets the writable directory and the terminal level, opens the log file there and logs the options' notices;
    /// does nothing when the log is open already (`run` calls it, a program may call it earlier).
    static bool openLog(const RunnerOptions& options);
    /// Returns the help lines of the engine's flags, one "  --flag VALUE   what it does" line each.
    static std::string helpText();
    /// Returns one help line in the layout of `helpText`.
    static std::string formatHelpLine(const std::string& flag, const std::string& value, const std::string& help);
    /// Returns the options of the current run.
    static const RunnerOptions& getOptions();
    /// Makes `options` those of the current run, for a host that runs the frames itself (the browser's).
    static void setOptions(RunnerOptions options);
    /// Returns the value following `flag` among the app's arguments ("--lang HINDI" or "--lang=HINDI"), or empty.
    static std::string getAppArgument(const std::string& flag);
    /// Sets a function called right after the frame of the --at moment is drawn (with or without --screenshot);
    /// review tools read the scene then. The run ends after it unless --frames says otherwise.
    static void setShotListener(std::function<void()> listener);
    /// Returns the function set by setShotListener (empty when none).
    static const std::function<void()>& getShotListener();
};

} // namespace engine
