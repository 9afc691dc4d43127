#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Removes the node from its parent when reached.
class RemoveSelf : public ActionInstant {
public:
    /// Returns a new autoreleased removal; with `cleanup` the node's actions, timers and listeners stop too.
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;

private:
    bool m_cleanup = true;
};

} // namespace engine
