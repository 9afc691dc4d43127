#include "engine/platform/Platform.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <mutex>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {
std::mutex g_mutex;
std::string g_program = "xdg-open";
std::vector<pid_t> g_children;
std::string g_clipboard;

void reapFinished() {
    std::erase_if(g_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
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
    if (!isOpenableURL(url)) {
        logWarning("refusing to open \"%s\"", url.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    reapFinished();
    const std::string program = g_program;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
        execvp(program.c_str(), argv);
        _exit(127);
    }
    g_children.push_back(pid);
    return true;
}

int Platform::waitForLaunchedPrograms() {
    std::lock_guard<std::mutex> lock(g_mutex);
    int reaped = 0;
    for (const pid_t pid : g_children)
        reaped += waitpid(pid, nullptr, 0) == pid;
    g_children.clear();
    return reaped;
}

bool Platform::setClipboardText(const std::string& text) {
    g_clipboard = text;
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
