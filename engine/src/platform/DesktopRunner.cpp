#include "engine/platform/DesktopRunner.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/GlyphAtlas.h"
#include "platform/DesktopLoop.h"

#include <SDL.h>

#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace {
RunnerOptions g_options;
std::function<void()> g_shotListener;
bool g_logOpen = false;

// Sides up to 8192: larger frames are no screen this game runs on, and their pixels would need gigabytes.
constexpr long long kMaxSide = 8192;
// A run, and the moment a screenshot waits for, last at most an hour of virtual time; longer asks are cut to it.
constexpr double kMaxSeconds = 3600.0;
constexpr long long kMaxFrames = 3600 * 60;
// Larger numbers are no value at all (they would wrap around an int), not merely too long a run.
constexpr long long kLargestFrames = 2147483647;
constexpr double kLargestSeconds = 1e9;

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0;
    long long h = 0;
    if (!parseWholeNumber(std::string_view(text).substr(0, x), 1, kMaxSide, w) ||
        !parseWholeNumber(std::string_view(text).substr(x + 1), 1, kMaxSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void parseFrames(const std::string& text, RunnerOptions& options) {
    long long frames = 0;
    if (!parseWholeNumber(text, 0, kLargestFrames, frames)) {
        options.error = "--frames wants a whole number of frames (60 a second)";
        return;
    }
    if (frames > kMaxFrames) {
        options.notices.push_back("--frames " + text + " is more than an hour; running " + std::to_string(kMaxFrames) +
                                  " frames (one hour of virtual time)");
        frames = kMaxFrames;
    }
    options.frames = static_cast<int>(frames);
}

void parseAt(const std::string& text, RunnerOptions& options) {
    if (!parseDecimal(text, 0.0, kLargestSeconds, options.screenshotAt)) {
        options.error = "--at wants seconds of virtual time from 0 to 3600";
        return;
    }
    if (options.screenshotAt > kMaxSeconds) {
        options.notices.push_back("--at " + text + " is later than an hour; the screenshot is taken at 3600 s");
        options.screenshotAt = kMaxSeconds;
    }
}

// One row per engine flag: its name, the value it takes (empty: none), its help line and what it sets.
struct EngineFlag {
    const char* name;
    const char* value;
    const char* help;
    void (*apply)(const std::string& value, RunnerOptions& options);
};

const EngineFlag kEngineFlags[] = {
    {"--headless", "", "draw offscreen on the virtual clock, silent audio",
     [](const std::string&, RunnerOptions& o) { o.headless = true; }},
    {"--frames", "N", "quit after N frames of 1/60 s (at most an hour)",
     [](const std::string& v, RunnerOptions& o) { parseFrames(v, o); }},
    {"--screenshot", "FILE", "write the frame at --at as a PNG file, then quit",
     [](const std::string& v, RunnerOptions& o) {
         if (v.empty()) o.error = "--screenshot wants a file name; an empty name is none";
         o.screenshot = v;
     }},
    {"--at", "SECONDS", "the moment of virtual time of --screenshot and --layout (at most 3600)",
     [](const std::string& v, RunnerOptions& o) { parseAt(v, o); }},
    {"--data-dir", "DIR", "keep progress, settings and logs in DIR",
     [](const std::string& v, RunnerOptions& o) {
         // An empty name would quietly play on the default profile, the one the player meant to keep apart.
         if (v.empty()) o.error = "--data-dir wants a directory; an empty name is none";
         o.dataDir = v;
     }},
    {"--size", "WxH", "the window or offscreen frame in pixels",
     [](const std::string& v, RunnerOptions& o) {
         if (!parseSize(v, o.width, o.height)) o.error = "--size wants WIDTHxHEIGHT, each from 1 to 8192";
         o.sizeGiven = true;
     }},
    {"--verbose", "", "every log line on the terminal, not only warnings and errors",
     [](const std::string&, RunnerOptions& o) { o.verbose = true; }},
    {"--frame-stats", "", "print the slowest and 99th-percentile window frame times on exit",
     [](const std::string&, RunnerOptions& o) { o.frameStats = true; }},
};
} // namespace

RunnerOptions DesktopRunner::parseArguments(int argc, const char* const* argv) {
    RunnerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const EngineFlag* row = nullptr;
        for (const EngineFlag& candidate : kEngineFlags)
            if (flag == candidate.name) row = &candidate;
        if (!row) {
            options.appArguments.push_back(flag);
            continue;
        }
        const bool takesValue = row->value[0] != '\0';
        if (takesValue && i + 1 >= argc) {
            if (options.error.empty()) options.error = flag + " needs a value (" + row->value + ")";
            continue;
        }
        const std::string error = options.error;
        row->apply(takesValue ? argv[++i] : "", options);
        if (!error.empty()) options.error = error; // the first fault is the one told
    }
    return options;
}

std::string DesktopRunner::helpText() {
    std::string text;
    for (const EngineFlag& row : kEngineFlags)
        text += formatHelpLine(row.name, row.value, row.help);
    return text;
}

std::string DesktopRunner::formatHelpLine(const std::string& flag, const std::string& value, const std::string& help) {
    std::string left = "  " + flag + (value.empty() ? "" : " " + value);
    if (left.size() < 26)
        left.resize(26, ' ');
    else
        left += "  ";
    return left + help + "\n";
}

bool DesktopRunner::openLog(const RunnerOptions& options) {
    if (g_logOpen) return true;
    g_logOpen = true;
    if (!options.dataDir.empty()) FileUtils::getInstance()->setWritablePath(options.dataDir);
    Log::setTerminalLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);
    const std::string logFile = FileUtils::getInstance()->getWritablePath() + "lexavo.log";
    const bool opened = Log::setFile(logFile);
    if (!opened) logWarning("no log file at %s", logFile.c_str());
    for (const std::string& notice : options.notices)
        logWarning("%s", notice.c_str());
    return opened;
}

const RunnerOptions& DesktopRunner::getOptions() {
    return g_options;
}

void DesktopRunner::setOptions(RunnerOptions options) {
    g_options = std::move(options);
}

std::string DesktopRunner::getAppArgument(const std::string& flag) {
    const auto& args = g_options.appArguments;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == flag && i + 1 < args.size()) return args[i + 1];
        if (args[i].rfind(flag + "=", 0) == 0) return args[i].substr(flag.size() + 1);
    }
    return {};
}

void DesktopRunner::setShotListener(std::function<void()> listener) {
    g_shotListener = std::move(listener);
}

const std::function<void()>& DesktopRunner::getShotListener() {
    return g_shotListener;
}

int DesktopRunner::run(int argc, char** argv, Application& app) {
    g_options = parseArguments(argc, argv);
    if (!g_options.error.empty()) {
        logError("%s", g_options.error.c_str());
        return 2;
    }
    openLog(g_options);
    log("assets from %s", FileUtils::getInstance()->getAssetRoot().c_str());
    if (g_options.headless) AudioEngine::setSilent(true);

    DesktopLoop loop(g_options);
    if (!loop.open()) return 1;
    Director* director = Director::getInstance();
    const int purger = director->addCachePurger([] {
        TextureCache::getInstance()->removeUnusedTextures();
        GlyphAtlas::getInstance().clear();
    });
    const int code = app.applicationDidFinishLaunching() ? loop.run(app) : 1;
    director->removeCachePurger(purger);
    director->setRenderer(nullptr);
    log("network: %lld transfers started in this run", HttpClient::getTransfersStarted());
    Log::setFile("");
    g_logOpen = false;
    return code;
}

} // namespace engine
