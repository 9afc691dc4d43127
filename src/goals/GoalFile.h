#pragma once

#include <cstddef>
#include <functional>
#include <string>

/// A goal file: its live copy in the writable directory, its first copy among the assets under the same name.
class GoalFile {
public:
    /// Largest live copy that is read; the shipped files are a few kilobytes, so a larger one is damage.
    static constexpr size_t MAX_BYTES = 256 * 1024;
    /// Suffix of the name under which a damaged live copy is kept beside it.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";

    /// Returns the full path of the live copy of `fileName`.
    static std::string writablePath(const std::string& fileName);
    /// Hands the live copy's text to `accept`, or the asset's when there is no live copy. When `accept` refuses the
    /// live copy (returns false) or it is over `MAX_BYTES`, the copy is kept aside under `DAMAGED_SUFFIX`, a
    /// warning is logged, the player is told that the goals' progress started over, and the asset's text is
    /// loaded instead, so a damaged file never costs the shipped goals.
    static void load(const std::string& fileName, const std::function<bool(const std::string&)>& accept);
    /// Replaces the live copy with `text` by writing a temporary file and renaming it over the old one, so that
    /// a crash or a full disk leaves the previous copy whole; returns false when nothing was replaced.
    static bool writeText(const std::string& fileName, const std::string& text);
    /// Returns true while the last write of some goal file failed (its progress lives in memory only).
    static bool hasUnsavedChanges();
    /// Removes the live copy when it has content (the next read then takes the asset).
    static void removeIfNotEmpty(const std::string& fileName);

private:
    static std::string readAsset(const std::string& fileName);
    static void setAside(const std::string& fileName, const char* why);
};
