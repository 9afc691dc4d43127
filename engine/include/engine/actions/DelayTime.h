#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Does nothing for a duration (a pause inside a sequence).
class DelayTime : public ActionInterval {
public:
    /// Returns a new autoreleased wait of `duration` seconds.
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override;

protected:
    DelayTime() = default;
};

} // namespace engine
