#pragma once

#include "engine/ui/Widget.h"

namespace engine {

/// A widget container with an optional solid background and optional clipping of its children to its bounds.
/// Children are placed by their own positions.
class Layout : public Widget {
public:
    /// The background fills offered.
    enum class BackGroundColorType { NONE, SOLID };

    /// Returns a new autoreleased, empty layout (anchor bottom-left, no background, no clipping).
    static Layout* create();

    /// Sets how the background is filled.
    void setBackGroundColorType(BackGroundColorType type) { m_backgroundType = type; }
    /// Returns how the background is filled.
    BackGroundColorType getBackGroundColorType() const { return m_backgroundType; }
    /// Sets the background colour.
    void setBackGroundColor(const Color3B& color) { m_backgroundColor = color; }
    /// Returns the background colour.
    const Color3B& getBackGroundColor() const { return m_backgroundColor; }
    /// Sets the background opacity (0-255).
    void setBackGroundColorOpacity(uint8_t opacity) { m_backgroundOpacity = opacity; }
    /// Clips the children (and touches on them) to the layout's bounds.
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    /// Returns true when clipping.
    bool isClippingEnabled() const { return m_clipping; }

    /// Draws the background, then the children inside the clip when clipping.
    void visit(Renderer& renderer, const AffineTransform& parentToFrame) override;
    /// Draws the solid background.
    void draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) override;

protected:
    Layout();

private:
    BackGroundColorType m_backgroundType = BackGroundColorType::NONE;
    Color3B m_backgroundColor = Color3B::WHITE;
    uint8_t m_backgroundOpacity = 255;
    bool m_clipping = false;
};

} // namespace engine
