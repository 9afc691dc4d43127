#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

/// The incoming scene slides in from the right while pushing the outgoing scene out on the other side.
class TransitionSlideInR : public TransitionScene {
public:
    /// Returns a new autoreleased transition of `duration` seconds to `scene`, or null when `scene` is null.
    static TransitionSlideInR* create(float duration, Scene* scene);

protected:
    friend class TransitionScene;
    TransitionSlideInR() = default;
    void layout(float progress) override;
};

} // namespace engine
