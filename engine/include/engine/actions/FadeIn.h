#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

/// Fades the node to full opacity over a duration.
class FadeIn : public FadeTo {
public:
    /// Returns a new autoreleased fade to opacity 255 over `duration` seconds.
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

} // namespace engine
