#include "engine/scene/TransitionSlideInL.h"

namespace engine {

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    return makeTransition<TransitionSlideInL>(duration, scene);
}

void TransitionSlideInL::layout(float progress) {
    const float width = slideDistance();
    const float start = -width;
    getInScene()->setPosition(start * (1.0f - progress), 0.0f);
    if (Scene* out = getOutScene()) out->setPosition(-start * progress, 0.0f);
}

} // namespace engine
