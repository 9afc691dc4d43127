#include "engine/platform/Platform.h"

#include "engine/base/Log.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <mutex>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {
std::mutex g_mutex;
std::string g_program = "xdg-open";
struct Opener {
    pid_t pid;
    std::function<void()> onFailed;
};
std::vector<Opener> g_children;
std::string g_clipboard;

// Takes the openers that are done (waiting for them when `block`) and returns the failure calls of those that
// failed, to be run outside the lock.
std::vector<std::function<void()>> reapFinished(bool block, int& reaped) {
    std::vector<std::function<void()>> failed;
    reaped = 0;
    std::erase_if(g_children, [&](Opener& child) {
        int status = 0;
        const pid_t done = waitpid(child.pid, &status, block ? 0 : WNOHANG);
        if (done == 0) return false;
        reaped += done == child.pid;
        const bool ok = done == child.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && child.onFailed) failed.push_back(std::move(child.onFailed));
        return true;
    });
    return failed;
}

void runAll(const std::vector<std::function<void()>>& calls) {
    for (const auto& call : calls) call();
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
#ifdef __EMSCRIPTEN__
// The page opens links in a new tab; a blocked pop-up gives no window, which is the failure to report.
EM_JS(int, lexavo_open_tab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    try { tab.opener = null; } catch (e) {}
    return 1;
});
// The page's clipboard, where the browser offers one to this page (a secure origin).
EM_JS(int, lexavo_write_clipboard, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
    return 1;
});
#endif
} // namespace

bool Platform::isOpenableURL(const std::string& url) {
    if (url.size() > 4096) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false; // no spaces or control characters
    return startsWith(url, "https://") || startsWith(url, "http://") || startsWith(url, "mailto:");
}

void Platform::setOpenURLProgram(const std::string& program) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_program = program;
}

bool Platform::openURL(const std::string& url) {
    return openURL(url, {});
}

bool Platform::openURL(const std::string& url, std::function<void()> onFailed) {
    if (!isOpenableURL(url)) {
        logWarning("refusing to open \"%s\"", url.c_str());
        return false;
    }
#ifdef __EMSCRIPTEN__
    (void)onFailed; // a tab opens or not at once: the answer is the return value
    return lexavo_open_tab(url.c_str()) != 0;
#endif
    std::unique_lock<std::mutex> lock(g_mutex);
    int reaped = 0;
    const auto failed = reapFinished(false, reaped);
    const std::string program = g_program;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
        execvp(program.c_str(), argv);
        _exit(127);
    }
    g_children.push_back({pid, std::move(onFailed)});
    lock.unlock();
    runAll(failed);
    return true;
}

int Platform::pollLaunchedPrograms() {
    std::unique_lock<std::mutex> lock(g_mutex);
    int reaped = 0;
    const auto failed = reapFinished(false, reaped);
    const int running = static_cast<int>(g_children.size());
    lock.unlock();
    runAll(failed);
    return running;
}

int Platform::waitForLaunchedPrograms() {
    std::unique_lock<std::mutex> lock(g_mutex);
    int reaped = 0;
    const auto failed = reapFinished(true, reaped);
    lock.unlock();
    runAll(failed);
    return reaped;
}

bool Platform::setClipboardText(const std::string& text) {
    g_clipboard = text;
#ifdef __EMSCRIPTEN__
    return lexavo_write_clipboard(text.c_str()) != 0;
#endif
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return SDL_SetClipboardText(text.c_str()) == 0;
    return true;
}

std::string Platform::getClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }
    return g_clipboard;
}

} // namespace engine
