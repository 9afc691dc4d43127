#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A full-screen container node, anchored at its bottom-left corner, used to group a screen's content.
class Layer : public Node {
public:
    /// Returns a new autoreleased empty layer.
    static Layer* create();

    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
