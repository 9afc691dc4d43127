/*
 * Fades a node from its opacity at the start down to 0; the reverse fades to 255, not to that
 * earlier opacity.
 */
#include "engine/actions/FadeOut.h"

#include "ActionCreate.h"
#include "engine/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    return finishCreate(action, action->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

} // namespace engine
