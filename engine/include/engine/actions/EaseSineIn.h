#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Runs an action with the sine ease-in curve (see easing::sineIn).
class EaseSineIn : public ActionEase {
public:
    /// Returns a new autoreleased eased `action`, or null when it is null.
    static EaseSineIn* create(ActionInterval* action);

    EaseSineIn* clone() const override;

protected:
    EaseSineIn() = default;
    float ease(float t) const override;
};

} // namespace engine
