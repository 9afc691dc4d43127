#pragma once

#include "engine/text/FontFace.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Finds and caches font faces: by file path or face name, and the bundled per-script fallbacks.
class FontLibrary {
public:
    /// The scripts that have a bundled fallback font of their own.
    enum class Script { Common, Latin, Devanagari, Bengali, Gujarati, Kannada, Malayalam, Oriya, Tamil, Telugu, Other };

    /// Returns the process-wide library.
    static FontLibrary& getInstance();

    /// Sets how font names become file paths (normally the asset search of the file utilities).
    void setPathResolver(std::function<std::string(const std::string&)> resolver);
    /// Adds a folder that names are looked up in when the resolver finds nothing.
    void addSearchPath(const std::string& folder);

    /// Returns the face for a file path or face name ("fonts/arial.ttf", "arial"), or null when none is found.
    FontFace* findFace(const std::string& nameOrPath);
    /// Returns the face named, or the bundled default UI face when the name finds nothing; null only with no fonts.
    FontFace* faceOrDefault(const std::string& nameOrPath);
    /// Returns the bundled fallback face of a script (bold or regular), or null for scripts without one.
    FontFace* fallbackFace(Script script, bool bold);
    /// Returns the script of a code point: Common for marks, digits, punctuation and spaces shared by scripts.
    static Script scriptOf(char32_t codepoint);
    /// Drops every cached face (for tests that change search paths).
    void clear();

private:
    FontLibrary() = default;
    std::string resolve(const std::string& name) const;

    std::function<std::string(const std::string&)> m_resolver;
    std::vector<std::string> m_searchPaths;
    std::map<std::string, std::unique_ptr<FontFace>> m_faces; // by resolved path; null for files that are no font
    std::map<std::string, FontFace*> m_byName;
};

} // namespace engine
