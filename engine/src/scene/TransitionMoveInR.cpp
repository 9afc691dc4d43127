#include "engine/scene/TransitionMoveInR.h"

namespace engine {

TransitionMoveInR* TransitionMoveInR::create(float duration, Scene* scene) {
    return makeTransition<TransitionMoveInR>(duration, scene);
}

void TransitionMoveInR::layout(float progress) {
    const float start = slideDistance();
    getInScene()->setPosition(start * (1.0f - progress), 0.0f);
}

} // namespace engine
