#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

/// The incoming scene slides in from the left while pushing the outgoing scene out on the other side.
class TransitionSlideInL : public TransitionScene {
public:
    /// Returns a new autoreleased transition of `duration` seconds to `scene`, or null when `scene` is null.
    static TransitionSlideInL* create(float duration, Scene* scene);

protected:
    friend class TransitionScene;
    TransitionSlideInL() = default;
    void layout(float progress) override;
};

} // namespace engine
