#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Hides the node when reached.
class Hide : public ActionInstant {
public:
    /// Returns a new autoreleased hide action.
    static Hide* create();

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

} // namespace engine
