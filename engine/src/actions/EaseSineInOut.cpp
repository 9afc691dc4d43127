/*
 * Makes an inner action start and end slowly, fastest at the middle, along half a cosine wave;
 * clone() copies the inner action too.
 */
#include "engine/actions/EaseSineInOut.h"

#include "ActionCreate.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* ease = new EaseSineInOut();
    return finishCreate(ease, ease->initWithAction(action));
}

EaseSineInOut* EaseSineInOut::clone() const {
    return create(getInnerAction()->clone());
}

float EaseSineInOut::ease(float t) const {
    return easing::sineInOut(t);
}

} // namespace engine
