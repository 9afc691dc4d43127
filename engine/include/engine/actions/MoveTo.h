#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

/// Moves the node to a position over a duration.
class MoveTo : public MoveBy {
public:
    /// Returns a new autoreleased move to `position` over `duration` seconds.
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;

private:
    Vec2 m_end;
};

} // namespace engine
