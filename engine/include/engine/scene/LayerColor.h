#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour (its colour and opacity are the node's colour and opacity).
class LayerColor : public Layer {
public:
    /// Returns a new autoreleased transparent full-screen colour layer.
    static LayerColor* create();
    /// Returns a new autoreleased full-screen layer of `color`.
    static LayerColor* create(const Color4B& color);
    /// Returns a new autoreleased layer of `color` and the given size.
    static LayerColor* create(const Color4B& color, float width, float height);

    /// Sets the layer up with a colour and a size.
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) override;

protected:
    LayerColor() = default;
};

} // namespace engine
