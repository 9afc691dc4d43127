#include "engine/platform/DesktopRunner.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/GlyphAtlas.h"
#include "platform/DesktopLoop.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace engine {

namespace {
RunnerOptions g_options;

// Sides up to 8192: larger frames are no screen this game runs on, and their pixels would need gigabytes.
constexpr long long kMaxSide = 8192;
// The longest virtual time a screenshot may wait for, and the longest run: an hour of frames.
constexpr double kMaxShotSeconds = 3600.0;
constexpr long long kMaxFrames = 100000000;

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
} // namespace

RunnerOptions DesktopRunner::parseArguments(int argc, const char* const* argv) {
    RunnerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        const auto value = [&]() -> std::string {
            if (!hasValue) {
                options.error = flag + " needs a value";
                return {};
            }
            return argv[++i];
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--frames") {
            long long frames = 0;
            if (parseWholeNumber(value(), 0, kMaxFrames, frames))
                options.frames = static_cast<int>(frames);
            else if (options.error.empty())
                options.error = "--frames wants a whole number from 0 to " + std::to_string(kMaxFrames);
        } else if (flag == "--screenshot") {
            options.screenshot = value();
        } else if (flag == "--at") {
            if (!parseDecimal(value(), 0.0, kMaxShotSeconds, options.screenshotAt) && options.error.empty())
                options.error = "--at wants seconds from 0 to 3600";
        } else if (flag == "--data-dir") {
            options.dataDir = value();
        } else if (flag == "--verbose") {
            options.verbose = true;
        } else if (flag == "--frame-stats") {
            options.frameStats = true;
        } else if (flag == "--size") {
            if (!parseSize(value(), options.width, options.height)) options.error = "--size wants WIDTHxHEIGHT";
            options.sizeGiven = true;
        } else {
            options.appArguments.push_back(flag);
        }
    }
    return options;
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

int DesktopRunner::run(int argc, char** argv, Application& app) {
    g_options = parseArguments(argc, argv);
    if (!g_options.error.empty()) {
        logError("%s", g_options.error.c_str());
        return 2;
    }
    if (!g_options.dataDir.empty()) FileUtils::getInstance()->setWritablePath(g_options.dataDir);
    Log::setTerminalLevel(g_options.verbose ? LogLevel::Debug : LogLevel::Warning);
    const std::string logFile = FileUtils::getInstance()->getWritablePath() + "lexavo.log";
    if (!Log::setFile(logFile)) logWarning("no log file at %s", logFile.c_str());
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
    Log::setFile("");
    return code;
}

} // namespace engine
