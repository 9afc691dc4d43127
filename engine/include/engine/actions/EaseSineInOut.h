#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Runs an action with the sine ease-in-out curve (see easing::sineInOut).
class EaseSineInOut : public ActionEase {
public:
    /// Returns a new autoreleased eased `action`, or null when it is null.
    static EaseSineInOut* create(ActionInterval* action);

    EaseSineInOut* clone() const override;

protected:
    EaseSineInOut() = default;
    float ease(float t) const override;
};

} // namespace engine
