/*
 * Lets time pass without touching the node: ActionInterval counts the duration and update() does
 * nothing, so the reverse is an equal delay.
 */
#include "engine/actions/DelayTime.h"

#include "ActionCreate.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    return finishCreate(action, action->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const {
    return create(getDuration());
}

void DelayTime::update(float) {}

} // namespace engine
