/*
 * Starts the game in the browser. prepare must come before run, as it sets the file paths and the
 * step count that run hands to the WebLoop. run opens the loop, launches the application and
 * registers the frame callback, then returns while the page goes on calling it.
 */
#include "engine/platform/WebRunner.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/GlyphAtlas.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace engine {

namespace {
int g_stepsPerFrame = 1;
WebLoop* g_loop = nullptr; // lives as long as the page
} // namespace

bool WebRunner::isStorageFailing() {
    return WebStorage::isFailing();
}

void WebRunner::prepare(const RunnerOptions& options, int stepsPerFrame) {
    DesktopRunner::setOptions(options);
    // Zero or less would leave the loop calling frames that never step the game.
    g_stepsPerFrame = std::max(1, stepsPerFrame);
    FileUtils::getInstance()->setAssetRoot(ASSET_DIR);
    FileUtils::getInstance()->setWritablePath(DATA_DIR);
    Log::setTerminalLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);
}

Vec2 WebRunner::designToPage(const Vec2& design) {
    return g_loop ? g_loop->designToPage(design) : design;
}

bool WebRunner::run(Application& app) {
    if (WebStorage::wasRefused()) {
        logWarning("the browser refused the page's storage: progress lasts until the page closes");
        // Marks saving as failing from the start, which also puts off the first write by the retry
        // interval.
        WebStorage::reportFailure();
    }
    g_loop = new WebLoop(app, g_stepsPerFrame);
    if (!g_loop->open()) return false;
    Director::getInstance()->addCachePurger([] {
        TextureCache::getInstance()->removeUnusedTextures();
        GlyphAtlas::getInstance().clear();
    });
    // Launched after open, so the director already has its renderer and frame size when the
    // application builds its first content.
    if (!app.applicationDidFinishLaunching()) return false;
    // The browser calls the frames at the display's rate; main returns and the page keeps the program alive.
    emscripten_set_main_loop([] { g_loop->frame(); }, 0, false);
    return true;
}

} // namespace engine
