#include "platform/web/WebStorage.h"

#include "engine/base/Log.h"

#include <emscripten/emscripten.h>

#include <memory>

namespace engine {

namespace {
// While the storage refuses writes, they are tried again this often rather than every frame.
constexpr double kRetryMs = 5000;

std::function<void()> g_done;
bool g_failing = false;
double g_retryAt = 0;
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lexavo_storage_flushed(int failed) {
    if (failed) {
        g_retryAt = emscripten_get_now() + kRetryMs;
        // Logged once each time saving starts to fail; the host shows it for as long as it lasts.
        if (!g_failing) logWarning("the page's storage refused to keep the saved files");
    }
    g_failing = failed != 0;
    auto done = std::move(g_done);
    g_done = nullptr;
    if (done) done();
}

EM_JS(int, lexavo_storage_changed, (), {
    var state = Module['lexavoStorage'];
    return state && !state.busy && Module['lexavoStorageSnapshot']() !== state.synced ? 1 : 0;
});

EM_JS(void, lexavo_storage_flush, (), {
    var state = Module['lexavoStorage'];
    state.busy = true;
    // The snapshot is taken first: a change made while the write runs is seen by the next check.
    var snapshot = Module['lexavoStorageSnapshot']();
    FS.syncfs(false, function (error) {
        state.busy = false;
        if (!error) state.synced = snapshot;
        else console.warn('lexavo: saving to IndexedDB failed: ' + error);
        Module['_lexavo_storage_flushed'](error ? 1 : 0);
    });
});

EM_JS(int, lexavo_storage_refused, (), {
    var state = Module['lexavoStorage'];
    return !state || state.error ? 1 : 0;
});

bool WebStorage::hasChanges() {
    if (g_failing && emscripten_get_now() < g_retryAt) return false;
    return lexavo_storage_changed() != 0;
}

void WebStorage::flush(std::function<void()> done) {
    g_done = std::move(done);
    lexavo_storage_flush();
}

bool WebStorage::wasRefused() { return lexavo_storage_refused() != 0; }

void WebStorage::reportFailure() {
    g_failing = true;
    g_retryAt = emscripten_get_now() + kRetryMs;
}

bool WebStorage::isFailing() { return g_failing; }

} // namespace engine
