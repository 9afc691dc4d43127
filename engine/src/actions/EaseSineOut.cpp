/*
 * Makes an inner action start fast and slow towards its end along a quarter sine wave; clone()
 * copies the inner action as well.
 */
#include "engine/actions/EaseSineOut.h"

#include "ActionCreate.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    auto* ease = new EaseSineOut();
    return finishCreate(ease, ease->initWithAction(action));
}

EaseSineOut* EaseSineOut::clone() const {
    return create(getInnerAction()->clone());
}

float EaseSineOut::ease(float t) const {
    return easing::sineOut(t);
}

} // namespace engine
