#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Scales the node to given factors over a duration.
class ScaleTo : public ActionInterval {
public:
    /// Returns a new autoreleased scale to `scale` on both axes.
    static ScaleTo* create(float duration, float scale);
    /// Returns a new autoreleased scale to `scaleX`, `scaleY`.
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float duration, float scaleX, float scaleY);

    float m_endX = 1.0f, m_endY = 1.0f;
    float m_startX = 1.0f, m_startY = 1.0f;
    float m_deltaX = 0.0f, m_deltaY = 0.0f;
};

} // namespace engine
