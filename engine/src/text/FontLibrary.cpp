/*
 * Turns loosely written font names into opened faces, and picks a face for scripts that need their
 * own font. A lookup goes through two caches: m_byName remembers the names asked for, while
 * m_faces owns one face per resolved path. Changing the resolver or the search paths empties just
 * the name cache, so faces already handed out stay alive until clear().
 */
#include "engine/text/FontLibrary.h"

#include "engine/text/GlyphAtlas.h"

#include <hb.h>

#include <algorithm>
#include <cctype>

#include <sys/stat.h>

namespace engine {

namespace {
// Folders are rejected as well as absent paths, so a folder that happens to bear a font's name
// does not end the search.
bool isFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

const char* fallbackStem(FontLibrary::Script script) {
    switch (script) {
    case FontLibrary::Script::Devanagari:
        return "NotoSansDevanagari";
    case FontLibrary::Script::Bengali:
        return "NotoSansBengali";
    case FontLibrary::Script::Gujarati:
        return "NotoSansGujarati";
    case FontLibrary::Script::Kannada:
        return "NotoSansKannada";
    case FontLibrary::Script::Malayalam:
        return "NotoSansMalayalam";
    case FontLibrary::Script::Oriya:
        return "Lohit-Odia";
    case FontLibrary::Script::Tamil:
        return "NotoSansTamil";
    case FontLibrary::Script::Telugu:
        return "NotoSansTelugu";
    default:
        return nullptr;
    }
}
} // namespace

FontLibrary& FontLibrary::getInstance() {
    static FontLibrary library;
    return library;
}

void FontLibrary::setPathResolver(std::function<std::string(const std::string&)> resolver) {
    m_resolver = std::move(resolver);
    m_byName.clear();
}

void FontLibrary::addSearchPath(const std::string& folder) {
    std::string normalized = folder;
    // The closing slash lets resolve() simply join folder and name, and makes "data" and "data/"
    // count as the same entry.
    if (!normalized.empty() && normalized.back() != '/') normalized += '/';
    for (const auto& existing : m_searchPaths)
        if (existing == normalized) return;
    m_searchPaths.push_back(normalized);
    m_byName.clear();
}

std::string FontLibrary::resolve(const std::string& name) const {
    // Face names are accepted bare ("arial"), with an extension, or as a path below "fonts/".
    // Face names are matched without regard to case ("Arial" finds "arial.ttf").
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Earlier entries win, so the exact spelling is tried before lower case. "Arial" goes through
    // "Arial", "Arial.ttf", "fonts/Arial" and "fonts/Arial.ttf" before "arial.ttf".
    const std::string candidates[] = {
        name, name + ".ttf", "fonts/" + name, "fonts/" + name + ".ttf", lower + ".ttf", "fonts/" + lower + ".ttf"};
    for (const auto& candidate : candidates) {
        // For each candidate the resolver comes first, then the name as an absolute path, then the
        // folders in the order they were added. A resolver's answer still has to be a real file.
        if (m_resolver) {
            const std::string found = m_resolver(candidate);
            if (isFile(found)) return found;
        }
        if (!candidate.empty() && candidate[0] == '/' && isFile(candidate)) return candidate;
        for (const auto& folder : m_searchPaths)
            if (isFile(folder + candidate)) return folder + candidate;
    }
    return {};
}

FontFace* FontLibrary::findFace(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    if (auto known = m_byName.find(nameOrPath); known != m_byName.end()) return known->second;
    const std::string path = resolve(nameOrPath);
    if (path.empty()) return nullptr; // not remembered: search paths may change
    // Two names that lead to one path share a face. A file that fails to open leaves an empty
    // slot, so the next request tries it again.
    auto& slot = m_faces[path];
    if (!slot) slot = FontFace::open(path);
    if (slot) m_byName[nameOrPath] = slot.get();
    return slot.get();
}

FontFace* FontLibrary::faceOrDefault(const std::string& nameOrPath) {
    if (FontFace* face = findFace(nameOrPath)) return face;
    // The result is still null when the default face cannot be found either.
    return findFace("arial.ttf");
}

FontFace* FontLibrary::fallbackFace(Script script, bool bold) {
    const char* stem = fallbackStem(script);
    // Scripts without a font of their own, such as Latin, give null here, so the caller must be
    // ready for it.
    if (!stem) return nullptr;
    // Odia comes in one weight (bold is thickened when drawn): Noto's Odia left the ra-phala under a conjunct
    // as a flat bar beside it and vowel signs under conjuncts unattached.
    if (script == Script::Oriya) return findFace(std::string(stem) + ".ttf");
    return findFace(std::string(stem) + (bold ? "-Bold.ttf" : "-Regular.ttf"));
}

FontLibrary::Script FontLibrary::scriptOf(char32_t codepoint) {
    switch (hb_unicode_script(hb_unicode_funcs_get_default(), codepoint)) {
    case HB_SCRIPT_COMMON:
    case HB_SCRIPT_INHERITED:
    case HB_SCRIPT_UNKNOWN:
        // Spaces, digits and combining marks belong to no single script, so they are kept apart
        // from Other, which stands for a real script without its own case.
        return Script::Common;
    case HB_SCRIPT_LATIN:
        return Script::Latin;
    case HB_SCRIPT_DEVANAGARI:
        return Script::Devanagari;
    case HB_SCRIPT_BENGALI:
        return Script::Bengali;
    case HB_SCRIPT_GUJARATI:
        return Script::Gujarati;
    case HB_SCRIPT_KANNADA:
        return Script::Kannada;
    case HB_SCRIPT_MALAYALAM:
        return Script::Malayalam;
    case HB_SCRIPT_ORIYA:
        return Script::Oriya;
    case HB_SCRIPT_TAMIL:
        return Script::Tamil;
    case HB_SCRIPT_TELUGU:
        return Script::Telugu;
    default:
        return Script::Other;
    }
}

// Face pointers obtained earlier must not be used after this call, because the faces are destroyed
// with m_faces.
void FontLibrary::clear() {
    GlyphAtlas::getInstance().clear(); // its glyphs are keyed by the faces about to go
    m_byName.clear();
    m_faces.clear();
}

} // namespace engine
