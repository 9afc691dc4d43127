#pragma once

#include "engine/actions/ProgressTarget.h"
#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {

/// Shows part of a sprite by a percentage: a bar growing from its midpoint, or a radial sweep clockwise from 12.
class ProgressTimer : public Node, public ProgressTarget {
public:
    /// How the shown part grows.
    enum class Type { RADIAL, BAR };

    /// Returns a timer over the sprite (retained, drawn by the timer), or null when the sprite is null.
    static ProgressTimer* create(Sprite* sprite);

    /// Sets bar or radial.
    void setType(Type type) { m_type = type; }
    /// Returns bar or radial.
    Type getType() const { return m_type; }
    /// Sets the shown percentage, clamped to 0..100.
    void setPercentage(float percentage) override;
    /// Returns the shown percentage.
    float getPercentage() const override { return m_percentage; }
    /// Sets where a bar grows from (fractions of the size; (0, y) grows from the left) or the radial centre.
    void setMidpoint(const Vec2& midpoint) { m_midpoint = midpoint; }
    /// Returns the midpoint.
    const Vec2& getMidpoint() const { return m_midpoint; }
    /// Sets which axes a bar grows along ((1, 0) horizontal only).
    void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
    /// Returns which axes a bar grows along.
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    /// Makes a radial sweep run counter-clockwise.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    /// Returns the sprite shown.
    Sprite* getSprite() const { return m_sprite.get(); }
    /// Sets the sprite shown; the content size follows it.
    void setSprite(Sprite* sprite);

    /// Draws the shown part of the sprite.
    void draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) override;

protected:
    ProgressTimer() = default;

private:
    void drawBar(Renderer& renderer, const AffineTransform& nodeToFrame, const Color4B& color);
    void drawRadial(Renderer& renderer, const AffineTransform& nodeToFrame, const Color4B& color);
    Vertex vertexAt(const Vec2& fraction, const AffineTransform& nodeToFrame, const Color4B& color) const;

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::RADIAL;
    float m_percentage = 0.0f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    bool m_reverse = false;
    std::vector<Vertex> m_vertices;
};

} // namespace engine
