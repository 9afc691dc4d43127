/*
 * Fades a node from its opacity at the start up to 255; the reverse fades to 0, not to that
 * earlier opacity.
 */
#include "engine/actions/FadeIn.h"

#include "ActionCreate.h"
#include "engine/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return finishCreate(action, action->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

} // namespace engine
