#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

/// The incoming scene moves in from the right over the outgoing scene, which stays in place.
class TransitionMoveInR : public TransitionScene {
public:
    /// Returns a new autoreleased transition of `duration` seconds to `scene`, or null when `scene` is null.
    static TransitionMoveInR* create(float duration, Scene* scene);

protected:
    friend class TransitionScene;
    TransitionMoveInR() = default;
    void layout(float progress) override;
};

} // namespace engine
