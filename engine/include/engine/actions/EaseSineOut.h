#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Runs an action with the sine ease-out curve (see easing::sineOut).
class EaseSineOut : public ActionEase {
public:
    /// Returns a new autoreleased eased `action`, or null when it is null.
    static EaseSineOut* create(ActionInterval* action);

    EaseSineOut* clone() const override;

protected:
    EaseSineOut() = default;
    float ease(float t) const override;
};

} // namespace engine
