#pragma once

#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <vector>

namespace engine {

class Node;

/// One node as a frame would draw it.
struct ProbedNode {
    Node* node = nullptr;
    /// The transform from the node's space to frame pixels (origin top-left, y down).
    AffineTransform nodeToFrame;
    /// The part of the frame its clipping ancestors leave visible, in frame pixels.
    Rect clip;
    /// The node's content rectangle in frame pixels, as an axis-aligned box.
    Rect box;
};

/// Reads a scene as it is drawn, for review tools and tests: which nodes show, where, and in what order.
class SceneProbe {
public:
    /// Returns every node under `root` (itself included) that draws, in drawing order: visible with all its
    /// ancestors, not fully transparent, with a content box of some size not clipped away entirely.
    static std::vector<ProbedNode> collect(Node* root);
    /// Returns `rect` of the node's own space in frame pixels, as an axis-aligned box.
    static Rect toFrame(const ProbedNode& probed, const Rect& rect);
    /// Draws the scene of `root` as a frame would, but without any of its labels, into `out` (frame pixels): what
    /// lies behind each text, for measuring its contrast. Returns false when no offscreen frame can be made.
    static bool paintWithoutLabels(Node* root, Image& out);
    /// Returns the overlap of two rectangles (a zero-size rectangle when they do not meet).
    static Rect intersect(const Rect& a, const Rect& b);
};

} // namespace engine
