/*
 * Maps a user id to its photo file in the writable directory, answering with an empty path when
 * the id fails the character and length check.
 */
#include "online/PhotoCache.h"

#include "engine/storage/FileUtils.h"

bool PhotoCache::isSafeId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id) {
        // Dots and slashes are refused, so an id such as "../a" can't point into another
        // directory.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string PhotoCache::pathFor(const std::string& id) {
    if (!isSafeId(id)) return {};
    return engine::FileUtils::getInstance()->getWritablePath() + id + ".png";
}

std::string PhotoCache::cachedPathFor(const std::string& id) {
    const std::string path = pathFor(id);
    return !path.empty() && engine::FileUtils::getInstance()->isFileExist(path) ? path : std::string();
}
