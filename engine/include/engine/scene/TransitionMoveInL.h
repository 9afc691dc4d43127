#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

/// The incoming scene moves in from the left over the outgoing scene, which stays in place.
class TransitionMoveInL : public TransitionScene {
public:
    /// Returns a new autoreleased transition of `duration` seconds to `scene`, or null when `scene` is null.
    static TransitionMoveInL* create(float duration, Scene* scene);

protected:
    friend class TransitionScene;
    TransitionMoveInL() = default;
    void layout(float progress) override;
};

} // namespace engine
