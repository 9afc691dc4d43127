/*
 * Shows a subtree only where the triangles of a stencil node lie. visit captures the stencil's
 * triangles, draws the subtree into a texture of the frame's size, then draws those triangles
 * filled from that texture. The node itself passes enter and exit on to the stencil; with no
 * stencil the subtree is drawn directly.
 */
#include "engine/render/ClippingNode.h"

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"
#include "render/CaptureRenderer.h"

#include <cmath>

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil.get()) return;
    if (m_stencil && isRunning()) m_stencil->onExit();
    m_stencil = stencil;
    // onEnter has already run on a running node, so a stencil set now must be entered here.
    if (m_stencil && isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToFrame) {
    if (!isVisible()) return;
    const AffineTransform nodeToFrame = parentToFrame * getNodeToParentTransform();
    if (!m_stencil) {
        visitChildrenAndSelf(renderer, nodeToFrame);
        return;
    }
    CaptureRenderer shape;
    // Visited with this node's transform, so the stencil's points land in the same frame
    // coordinates as the subtree.
    m_stencil->visit(shape, nodeToFrame);
    if (shape.points().empty()) return; // an empty stencil shows nothing

    const Size frame = Director::getInstance()->getFrameSize();
    const int width = std::max(1, static_cast<int>(std::ceil(frame.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(frame.height)));
    // The texture is kept between visits and made again only when the frame's size in whole pixels
    // changes.
    if (!m_target || m_target->getPixelsWide() != width || m_target->getPixelsHigh() != height)
        m_target = Texture::createRenderTarget(width, height);
    if (!m_target) return;

    renderer.pushRenderTarget(m_target.get());
    visitChildrenAndSelf(renderer, nodeToFrame);
    renderer.popRenderTarget();

    std::vector<Vertex> vertices;
    vertices.reserve(shape.points().size());
    const Color4B white(255, 255, 255, 255);
    // Texture coordinates are the point's own position over the texture's size, so the picture
    // stays in place: (100, 50) in 200x100 reads (0.5, 0.5).
    for (const Vec2& p : shape.points())
        vertices.push_back({p, white, Vec2(p.x / width, p.y / height)});
    // Batches hold 60000 vertices, a multiple of three, so no triangle is split: 90000 go out as
    // 60000 and 30000.
    for (size_t start = 0; start < vertices.size(); start += 3 * 20000) {
        const size_t count = std::min<size_t>(3 * 20000, vertices.size() - start);
        renderer.drawTriangles(m_target.get(), vertices.data() + start, count, nullptr, 0, BlendMode::Normal);
    }
}

} // namespace engine
