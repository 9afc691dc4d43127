#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace engine {

/// Textures by asset name, decoded once and shared by every sprite that shows them.
class TextureCache {
public:
    /// Returns the process-wide cache.
    static TextureCache* getInstance();

    /// Returns the texture of an asset (decoded and cached on first use), or null when missing or undecodable.
    Texture* addImage(const std::string& filename);
    /// Makes a texture from an image and caches it under `key` (replacing an older one); null for an empty image.
    Texture* addImage(const Image& image, const std::string& key);
    /// Returns the cached texture of `key`, or null.
    Texture* getTextureForKey(const std::string& key) const;
    /// Drops the cache's hold on every texture; textures still shown stay alive with their users.
    void removeAllTextures();
    /// Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    /// Drops one texture by key.
    void removeTextureForKey(const std::string& key);
    /// Returns the number of cached textures.
    size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture>> m_textures;
};

} // namespace engine
