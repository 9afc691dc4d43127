#include "engine/render/TextureCache.h"

#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) return nullptr;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) return nullptr;
    if (auto found = m_textures.find(path); found != m_textures.end()) return found->second.get();
    Image image;
    if (!image.initWithImageFile(path)) return nullptr;
    return addImage(image, path);
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture* texture = Texture::createWithImage(image);
    if (!texture) return nullptr;
    texture->setSourceName(key);
    m_textures[key] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = m_textures.find(key);
    if (found == m_textures.end()) {
        found = m_textures.find(FileUtils::getInstance()->fullPathForFilename(key));
        if (found == m_textures.end()) return nullptr;
    }
    return found->second.get();
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (m_textures.erase(key) == 0) m_textures.erase(FileUtils::getInstance()->fullPathForFilename(key));
}

} // namespace engine
