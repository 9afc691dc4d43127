#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

/// Fades the node to full transparency over a duration.
class FadeOut : public FadeTo {
public:
    /// Returns a new autoreleased fade to opacity 0 over `duration` seconds.
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

} // namespace engine
