/*
 * Tells whether an application is installed by looking for its desktop entry in the XDG data
 * folders. The id is checked before it becomes part of a path, then the folders are tried in order
 * until one has the file. Nothing is cached, so a changed environment or a new install shows at
 * the next call.
 */
#include "platform/desktop/DesktopInstalledApps.h"

#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

namespace {
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

bool DesktopInstalledApps::isValidAppId(const std::string& appId) {
    // The id comes from a downloaded feed and becomes part of a path: nothing in it may step elsewhere.
    if (appId.empty() || appId.size() > 255 || appId.front() == '.' || appId.find("..") != std::string::npos) {
        return false;
    }
    // A slash is not allowed, so the id stays a single file name.
    for (const char c : appId) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

std::vector<std::string> DesktopInstalledApps::applicationFolders() {
    std::vector<std::string> folders;
    std::string home = environment("XDG_DATA_HOME");
    // HOME=/home/player gives /home/player/.local/share/applications/; without either variable the
    // user's folder is left out.
    if (home.empty() && !environment("HOME").empty()) home = environment("HOME") + "/.local/share";
    if (!home.empty()) folders.push_back(home + "/applications/");
    std::string dirs = environment("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share/:/usr/share/";
    std::stringstream list(dirs);
    for (std::string dir; std::getline(list, dir, ':');) {
        if (dir.empty() || dir.front() != '/') continue; // relative entries are invalid by the XDG rules
        if (dir.back() != '/') dir += '/';
        folders.push_back(dir + "applications/");
    }
    return folders;
}

bool DesktopInstalledApps::isInstalled(const std::string& appId) {
    if (!isValidAppId(appId)) return false;
    for (const std::string& folder : applicationFolders()) {
        struct stat info {};
        // Follows links, so a linked entry counts, but a folder of that name does not.
        if (::stat((folder + appId + ".desktop").c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    }
    return false;
}
