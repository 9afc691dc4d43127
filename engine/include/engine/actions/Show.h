#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Makes the node visible when reached.
class Show : public ActionInstant {
public:
    /// Returns a new autoreleased show action.
    static Show* create();

    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Show() = default;
};

} // namespace engine
