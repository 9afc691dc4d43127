#pragma once

#include <string>
#include <vector>

/// Finds desktop applications by their reverse-domain id: an app "org.example.App" is installed when a
/// "org.example.App.desktop" entry lies in one of the XDG application folders.
class DesktopInstalledApps {
public:
    /// Returns true when `appId` is a well-formed id and its desktop entry exists.
    static bool isInstalled(const std::string& appId);
    /// Returns true for ids of letters, digits, "." , "_" and "-" that cannot name another folder.
    static bool isValidAppId(const std::string& appId);
    /// Returns the application folders in lookup order ($XDG_DATA_HOME, then each of $XDG_DATA_DIRS).
    static std::vector<std::string> applicationFolders();
};
