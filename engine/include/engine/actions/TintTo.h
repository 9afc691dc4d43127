#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace engine {

/// Changes the node's tint colour to a colour over a duration.
class TintTo : public ActionInterval {
public:
    /// Returns a new autoreleased tint to `color` over `duration` seconds.
    static TintTo* create(float duration, const Color3B& color);
    /// Returns a new autoreleased tint to (`red`, `green`, `blue`) over `duration` seconds.
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;
    bool initWithDuration(float duration, const Color3B& color);

private:
    Color3B m_to;
    Color3B m_from;
};

} // namespace engine
