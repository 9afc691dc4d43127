#pragma once

#include <string>

/// A goal file: its live copy in the writable directory, its first copy among the assets under the same name.
class GoalFile {
public:
    /// Returns the full path of the live copy of `fileName`.
    static std::string writablePath(const std::string& fileName);
    /// Returns the live copy's text, or the asset's when the live copy is missing or empty.
    static std::string readText(const std::string& fileName);
    /// Replaces the live copy with `text` by writing a temporary file and renaming it over the old one, so that
    /// a crash or a full disk leaves the previous copy whole; returns false when nothing was replaced.
    static bool writeText(const std::string& fileName, const std::string& text);
    /// Removes the live copy when it has content (the next read then takes the asset).
    static void removeIfNotEmpty(const std::string& fileName);
};
