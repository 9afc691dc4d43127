#pragma once

#include <istream>
#include <optional>
#include <string>

namespace engine {

/// Where the desktop window stood and how big it was, kept in a small text file between runs.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    /// Reads the place saved in `path`; nothing when the file is missing or its numbers are unusable (then
    /// `damaged`, when given, is set).
    static std::optional<WindowPlace> load(const std::string& path, bool* damaged = nullptr);
    /// Reads a place from the first line of `in`; nothing when its numbers are unusable.
    static std::optional<WindowPlace> parse(std::istream& in);
    /// Writes the place to `path` (through a temporary file, so a crash never leaves half a file).
    bool save(const std::string& path) const;
};

} // namespace engine
