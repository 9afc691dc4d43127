#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a screen: as large as the design resolution, anchored at its bottom-left corner.
class Scene : public Node {
public:
    /// Returns a new autoreleased empty scene.
    static Scene* create();

    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
