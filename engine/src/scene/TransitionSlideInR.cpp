#include "engine/scene/TransitionSlideInR.h"

namespace engine {

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    return makeTransition<TransitionSlideInR>(duration, scene);
}

void TransitionSlideInR::layout(float progress) {
    const float width = slideDistance();
    const float start = width;
    getInScene()->setPosition(start * (1.0f - progress), 0.0f);
    if (Scene* out = getOutScene()) out->setPosition(-start * progress, 0.0f);
}

} // namespace engine
