#include "engine/scene/SceneProbe.h"

#include "engine/base/Director.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "render/CaptureRenderer.h"

#include <algorithm>

namespace engine {

namespace {

// The frame box of a stencil's triangles: clipping nodes show their children only there.
Rect stencilBox(Node* stencil, const AffineTransform& nodeToFrame) {
    CaptureRenderer shape;
    stencil->visit(shape, nodeToFrame);
    if (shape.points().empty()) return Rect::ZERO;
    float minX = shape.points()[0].x, maxX = minX, minY = shape.points()[0].y, maxY = minY;
    for (const Vec2& p : shape.points()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool isEmpty(const Rect& r) {
    return r.size.width <= 0.0f || r.size.height <= 0.0f;
}

// Mirrors Node::visit and the clipping containers' visits, recording instead of drawing.
void walk(Node* node, const AffineTransform& parentToFrame, Rect clip, std::vector<ProbedNode>& out) {
    if (!node->isVisible()) return;
    const AffineTransform nodeToFrame = parentToFrame * node->getNodeToParentTransform();
    const Rect own = nodeToFrame.applyToRect(Rect(Vec2::ZERO, node->getContentSize()));
    if (auto* layout = dynamic_cast<Layout*>(node); layout && layout->isClippingEnabled())
        clip = SceneProbe::intersect(clip, own);
    if (auto* clipping = dynamic_cast<ClippingNode*>(node); clipping && clipping->getStencil())
        clip = SceneProbe::intersect(clip, stencilBox(clipping->getStencil(), nodeToFrame));
    if (isEmpty(clip)) return;
    const std::vector<Node*>& children = node->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        walk(children[i], nodeToFrame, clip, out);
    if (node->getDisplayedOpacity() > 0 && !isEmpty(SceneProbe::intersect(own, clip)))
        out.push_back({node, nodeToFrame, clip, own});
    for (; i < children.size(); ++i)
        walk(children[i], nodeToFrame, clip, out);
}

// The root's parents place it as drawing would.
AffineTransform parentToFrameOf(const Node* root) {
    AffineTransform parentToFrame = Director::getInstance()->getDesignToFrameTransform();
    std::vector<const Node*> ancestors;
    for (const Node* up = root->getParent(); up; up = up->getParent())
        ancestors.push_back(up);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        parentToFrame = parentToFrame * (*it)->getNodeToParentTransform();
    return parentToFrame;
}

void collectShownLabels(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    if (dynamic_cast<Label*>(node)) out.push_back(node);
    for (Node* child : node->getChildren())
        collectShownLabels(child, out);
}

} // namespace

std::vector<ProbedNode> SceneProbe::collect(Node* root) {
    std::vector<ProbedNode> out;
    if (!root) return out;
    const Size frame = Director::getInstance()->getFrameSize();
    walk(root, parentToFrameOf(root), Rect(0.0f, 0.0f, frame.width, frame.height), out);
    return out;
}

bool SceneProbe::paintWithoutLabels(Node* root, Image& out) {
    Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    if (!root) return false;
    auto renderer = SdlRenderer::createOffscreen(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!renderer) return false;
    std::vector<Node*> labels;
    collectShownLabels(root, labels);
    for (Node* label : labels)
        label->setVisible(false);
    renderer->beginFrame(frame, director->getClearColor());
    root->visit(*renderer, parentToFrameOf(root));
    renderer->endFrame();
    for (Node* label : labels)
        label->setVisible(true);
    return renderer->readPixels(out);
}

Rect SceneProbe::toFrame(const ProbedNode& probed, const Rect& rect) {
    return probed.nodeToFrame.applyToRect(rect);
}

Rect SceneProbe::intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0.0f, 0.0f);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
