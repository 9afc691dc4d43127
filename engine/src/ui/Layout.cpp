/*
 * Draws a container with an optional solid background and can clip its content to its own
 * rectangle. visit() sets up the clip around the whole subtree, and draw() paints the background
 * in the displayed colour and opacity.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace engine {

Layout::Layout() {
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
}

Layout* Layout::create() {
    auto* layout = new Layout();
    layout->init();
    layout->autorelease();
    return layout;
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToFrame) {
    if (!isVisible()) return;
    const AffineTransform nodeToFrame = parentToFrame * getNodeToParentTransform();
    if (!m_clipping) {
        visitChildrenAndSelf(renderer, nodeToFrame);
        return;
    }
    // The clip covers the layout's own drawing as well as its children, and has to be popped
    // before siblings are drawn.
    renderer.pushClipRect(nodeToFrame.applyToRect(Rect(Vec2::ZERO, getContentSize())));
    visitChildrenAndSelf(renderer, nodeToFrame);
    renderer.popClipRect();
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) {
    if (m_backgroundType != BackGroundColorType::SOLID) return;
    // Both opacities are on a 0 to 255 scale, so 128 and 128 give 64. The colour channels below
    // are scaled by the tint in the same way.
    const auto alpha = static_cast<uint8_t>(m_backgroundOpacity * opacity / 255);
    if (alpha == 0) return;
    const Color3B& tint = getDisplayedColor();
    const Color3B color(static_cast<uint8_t>(m_backgroundColor.r * tint.r / 255),
                        static_cast<uint8_t>(m_backgroundColor.g * tint.g / 255),
                        static_cast<uint8_t>(m_backgroundColor.b * tint.b / 255));
    renderer.drawQuad(nodeToFrame, getContentSize(), Color4B(color, alpha));
}

} // namespace engine
