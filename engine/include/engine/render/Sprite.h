#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

/// A node that shows a texture, or a part of one, tinted by its colour and opacity.
class Sprite : public Node {
public:
    /// Returns a new autoreleased sprite without a texture (draws nothing until given one).
    static Sprite* create();
    /// Returns a sprite of the whole picture `filename`, or null when it is missing or undecodable.
    static Sprite* create(const std::string& filename);
    /// Returns a sprite of the whole texture, or null when the texture is null.
    static Sprite* createWithTexture(Texture* texture);
    /// Returns a sprite of `rect` (pixels, origin top-left) of the texture, or null when the texture is null.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    /// Loads the picture `filename` through the texture cache; returns false when it cannot.
    bool initWithFile(const std::string& filename);
    /// Shows the whole texture (null clears it); the content size becomes the texture's size.
    bool initWithTexture(Texture* texture);

    /// Shows the whole texture; the content size becomes its size (null clears the texture).
    void setTexture(Texture* texture);
    /// Shows the whole picture `filename`; keeps the current texture when it cannot be loaded.
    void setTexture(const std::string& filename);
    /// Returns the texture shown, or null.
    Texture* getTexture() const { return m_texture.get(); }
    /// Shows `rect` (pixels, origin top-left) of the texture; the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    /// Returns the part of the texture shown, in pixels.
    const Rect& getTextureRect() const { return m_rect; }
    /// Mirrors the picture left to right.
    void setFlippedX(bool flipped) { m_flipX = flipped; }
    /// Returns true when mirrored left to right.
    bool isFlippedX() const { return m_flipX; }
    /// Mirrors the picture top to bottom.
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    /// Returns true when mirrored top to bottom.
    bool isFlippedY() const { return m_flipY; }
    /// Sets how the sprite blends with what is behind it.
    void setBlendMode(BlendMode mode) { m_blend = mode; }
    /// Returns how the sprite blends.
    BlendMode getBlendMode() const { return m_blend; }

    /// Draws the textured quad.
    void draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) override;

protected:
    Sprite();

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Normal;
};

} // namespace engine
