#pragma once

#include <string>

/// Where profile photos are kept: a PNG named by the user id in the writable directory, one per user id, for ids that are safe as a file
/// name (letters, digits, "_" and "-", at most 64); other ids are never cached.
class PhotoCache {
public:
    /// Largest photo download accepted, in bytes.
    static constexpr size_t kMaxPhotoBytes = 2u << 20;
    /// Largest photo side accepted, in pixels; a profile photo is about 100.
    static constexpr int kMaxPhotoSide = 1024;

    /// Returns true when `id` may name a cache file.
    static bool isSafeId(const std::string& id);
    /// Returns the cache file of `id`, or empty when the id is not safe.
    static std::string pathFor(const std::string& id);
    /// Returns the cache file of `id` when it exists, else empty.
    static std::string cachedPathFor(const std::string& id);
};
