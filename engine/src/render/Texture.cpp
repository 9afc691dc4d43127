/*
 * Holds an image or an empty render target, with a version that tells a backend when its uploaded
 * copy is stale. One backend handle is stored at a time, along with the callback that frees it.
 */
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Shared by all textures, so two never carry the same version; counting starts at 1.
uint64_t nextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}
} // namespace

Texture::~Texture() {
    // Setting a null handle makes the backend release its copy.
    setBackendHandle(nullptr, nullptr, nullptr);
}

Texture* Texture::createWithImage(const Image& image) {
    auto* texture = new Texture();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture* Texture::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) return nullptr;
    auto* texture = new Texture();
    texture->m_width = width;
    texture->m_height = height;
    texture->m_renderTarget = true;
    texture->m_version = nextVersion();
    texture->autorelease();
    return texture;
}

bool Texture::initWithImage(const Image& image) {
    if (image.isEmpty() || m_renderTarget) return false;
    m_image = image;
    m_width = image.getWidth();
    m_height = image.getHeight();
    m_version = nextVersion();
    return true;
}

void Texture::setBackendHandle(void* owner, void* handle, ReleaseBackend release) const {
    // Runs before the fields are overwritten, since it needs the old owner.
    if (m_backendHandle && m_release && m_backendHandle != handle) m_release(m_backendOwner, m_backendHandle);
    m_backendOwner = owner;
    m_backendHandle = handle;
    m_release = release;
}

// Forgets the handle without calling m_release; the owner frees it itself.
void Texture::clearBackendHandle(const void* owner) const {
    if (owner != m_backendOwner) return;
    m_backendOwner = nullptr;
    m_backendHandle = nullptr;
    m_release = nullptr;
}

} // namespace engine
