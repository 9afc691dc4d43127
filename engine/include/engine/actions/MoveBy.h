#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/StackedPath.h"
#include "engine/base/Types.h"

namespace engine {

/// Moves the node by a displacement over a duration; other position changes made meanwhile add up with it.
class MoveBy : public ActionInterval {
public:
    /// Returns a new autoreleased move by `delta` over `duration` seconds.
    static MoveBy* create(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float duration, const Vec2& delta);

    Vec2 m_delta;
    StackedPath m_path;
};

} // namespace engine
