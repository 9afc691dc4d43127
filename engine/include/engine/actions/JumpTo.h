#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

/// Moves the node to a position in a number of parabolic hops of a given height.
class JumpTo : public JumpBy {
public:
    /// Returns a new autoreleased jump to `position` in `jumps` hops of `height` over `duration` seconds.
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;

private:
    Vec2 m_end;
};

} // namespace engine
