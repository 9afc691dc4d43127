#include "engine/scene/TransitionMoveInL.h"

namespace engine {

TransitionMoveInL* TransitionMoveInL::create(float duration, Scene* scene) {
    return makeTransition<TransitionMoveInL>(duration, scene);
}

void TransitionMoveInL::layout(float progress) {
    const float start = -slideDistance();
    getInScene()->setPosition(start * (1.0f - progress), 0.0f);
}

} // namespace engine
