/*
 * Makes an inner action start slowly and gain speed along a quarter cosine wave; clone() copies
 * the inner action as well.
 */
#include "engine/actions/EaseSineIn.h"

#include "ActionCreate.h"
#include "engine/actions/Easing.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* ease = new EaseSineIn();
    return finishCreate(ease, ease->initWithAction(action));
}

EaseSineIn* EaseSineIn::clone() const {
    return create(getInnerAction()->clone());
}

float EaseSineIn::ease(float t) const {
    return easing::sineIn(t);
}

} // namespace engine
