#include "WebInterfaceManager.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

#include <emscripten/emscripten.h>

#include <map>

namespace {
std::map<int, std::function<void(bool)>>& pending() {
    static std::map<int, std::function<void(bool)>> requests;
    return requests;
}

// The page's loader (WebPackages.js) answers through lexavo_language_ready; a page without it has every file.
EM_JS(void, lexavo_fetch_language, (const char* language, int request), {
    var name = UTF8ToString(language);
    var answer = function (ok) { Module['_lexavo_language_ready'](request, ok ? 1 : 0); };
    if (!Module['lexavoPrepareLanguage']) return answer(true);
    Module['lexavoPrepareLanguage'](name).then(answer, function () { answer(false); });
});
} // namespace

void WebInterfaceManager::prepareLanguage(const std::string& language, std::function<void(bool)> done) {
    static int next = 0;
    const int request = ++next;
    pending()[request] = std::move(done);
    lexavo_fetch_language(language.c_str(), request);
}

void WebInterfaceManager::languageReady(int request, bool ready) {
    auto it = pending().find(request);
    if (it == pending().end()) return;
    auto done = std::move(it->second);
    pending().erase(it);
    // The answer may come inside the request (files already here) or between frames: the game hears it on a frame.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([done, ready] {
        if (done) done(ready);
    });
}

/// The page's loader reports a language's packages as in (1) or failed (0).
extern "C" EMSCRIPTEN_KEEPALIVE void lexavo_language_ready(int request, int ready) {
    WebInterfaceManager::languageReady(request, ready != 0);
}
