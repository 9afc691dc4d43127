#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>

namespace engine {

/// A picture the renderer can draw: RGBA pixels kept in memory plus the backend's copy, made on first draw.
///
/// A render-target texture has no pixels of its own: a renderer draws into it.
class Texture : public Ref {
public:
    /// Releases the backend copy through the function it was registered with.
    ~Texture() override;

    /// Returns a new autoreleased texture holding a copy of the image, or null when the image is empty.
    static Texture* createWithImage(const Image& image);
    /// Returns a new autoreleased render-target texture of the given pixel size, or null for a bad size.
    static Texture* createRenderTarget(int width, int height);

    /// Replaces the pixels (for example a downloaded photo); returns false for an empty image.
    bool initWithImage(const Image& image);
    /// Returns the width in pixels.
    int getPixelsWide() const { return m_width; }
    /// Returns the height in pixels.
    int getPixelsHigh() const { return m_height; }
    /// Returns the size in pixels as a Size.
    Size getContentSize() const { return {float(m_width), float(m_height)}; }
    /// Returns the pixels (empty for render targets).
    const Image& getImage() const { return m_image; }
    /// Returns true for a render-target texture.
    bool isRenderTarget() const { return m_renderTarget; }
    /// Returns a number that changes whenever the pixels change, so backends know to upload again.
    uint64_t getVersion() const { return m_version; }
    /// Sets the name the texture is known by (the cache's key: the picture's path); review tools read it.
    void setSourceName(const std::string& name) { m_sourceName = name; }
    /// Returns the name the texture is known by, or empty for a texture made from pixels alone.
    const std::string& getSourceName() const { return m_sourceName; }

    /// Function a backend registers to free its copy.
    using ReleaseBackend = void (*)(void* owner, void* handle);
    /// Returns the backend copy made by `owner`, or null.
    void* getBackendHandle(const void* owner) const { return owner == m_backendOwner ? m_backendHandle : nullptr; }
    /// Stores the backend copy made by `owner`, freeing a copy of another backend first.
    void setBackendHandle(void* owner, void* handle, ReleaseBackend release) const;
    /// Forgets the backend copy without freeing it (the backend freed it itself).
    void clearBackendHandle(const void* owner) const;

private:
    Texture() = default;

    Image m_image;
    int m_width = 0;
    int m_height = 0;
    bool m_renderTarget = false;
    uint64_t m_version = 0;
    std::string m_sourceName;
    mutable void* m_backendOwner = nullptr;
    mutable void* m_backendHandle = nullptr;
    mutable ReleaseBackend m_release = nullptr;
};

} // namespace engine
