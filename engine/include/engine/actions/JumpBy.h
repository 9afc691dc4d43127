#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/StackedPath.h"
#include "engine/base/Types.h"

namespace engine {

/// Moves the node by a displacement in a number of parabolic hops of a given height.
class JumpBy : public ActionInterval {
public:
    /// Returns a new autoreleased jump by `delta` in `jumps` hops of `height` over `duration` seconds.
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    Vec2 m_delta;
    float m_height = 0.0f;
    int m_jumps = 1;
    StackedPath m_path;
};

} // namespace engine
