#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only inside the shape of a stencil node (for example a circle from a DrawNode).
///
/// The children are drawn into an offscreen target, which is then drawn through the stencil's triangles. A sprite
/// stencil clips to its quad.
class ClippingNode : public Node {
public:
    /// Returns a new autoreleased clipping node with the stencil (null shows the children unclipped).
    static ClippingNode* create(Node* stencil = nullptr);

    /// Sets the stencil (retained; it is not a child and is drawn only as the clipping shape).
    void setStencil(Node* stencil);
    /// Returns the stencil.
    Node* getStencil() const { return m_stencil.get(); }
    /// Kept for callers that set it: stencils clip by their triangles whatever their alpha.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    /// Returns the alpha threshold as set.
    float getAlphaThreshold() const { return m_alphaThreshold; }

    /// Draws the children into the target and the target through the stencil.
    void visit(Renderer& renderer, const AffineTransform& parentToFrame) override;
    void onEnter() override;
    void onExit() override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> m_stencil;
    RefPtr<Texture> m_target;
    float m_alphaThreshold = 1.0f;
};

} // namespace engine
