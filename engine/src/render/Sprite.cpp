/*
 * Shows a rectangle of a texture as a quad the size of the node. Setting a texture resets m_rect
 * and the content size to the whole texture, and setTextureRect then narrows both; draw turns
 * m_rect into texture coordinates and leaves the corners to drawQuad.
 */
#include "engine/render/Sprite.h"

#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new Sprite();
    if (!sprite->init() || !sprite->initWithFile(filename)) {
        // Not yet autoreleased, so the failed sprite is deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    auto* sprite = new Sprite();
    sprite->init();
    sprite->initWithTexture(texture);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* sprite = createWithTexture(texture);
    if (sprite) sprite->setTextureRect(rect);
    return sprite;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture* texture) {
    setTexture(texture);
    return true;
}

// Overwrites a rectangle set earlier, so call setTextureRect after this.
void Sprite::setTexture(Texture* texture) {
    m_texture = texture;
    const Size size = texture ? texture->getContentSize() : Size::ZERO;
    m_rect = Rect(Vec2::ZERO, size);
    setContentSize(size);
}

void Sprite::setTexture(const std::string& filename) {
    // A file that fails to load leaves the current texture in place.
    if (Texture* texture = TextureCache::getInstance()->addImage(filename)) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) {
    if (!m_texture || opacity == 0) return;
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const float w = static_cast<float>(m_texture->getPixelsWide());
    const float h = static_cast<float>(m_texture->getPixelsHigh());
    // Pixels become fractions of the texture: x from 32 to 96 on a width of 256 gives 0.125 to
    // 0.375.
    float u0 = m_rect.getMinX() / w, u1 = m_rect.getMaxX() / w;
    float v0 = m_rect.getMinY() / h, v1 = m_rect.getMaxY() / h;
    // Swapping mirrors the picture without moving the quad; the Rect passed on then has a negative
    // width or height.
    if (m_flipX) std::swap(u0, u1);
    if (m_flipY) std::swap(v0, v1);
    const Color3B& c = getDisplayedColor();
    renderer.drawQuad(nodeToFrame, size, Color4B(c, opacity), m_texture.get(), m_blend, Rect(u0, v0, u1 - u0, v1 - v0));
}

} // namespace engine
