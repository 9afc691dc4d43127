#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

/// Changes the node's opacity to a value over a duration.
class FadeTo : public ActionInterval {
public:
    /// Returns a new autoreleased fade to `opacity` (0-255) over `duration` seconds.
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);

    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

} // namespace engine
