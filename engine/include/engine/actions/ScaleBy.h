#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

/// Multiplies the node's scale by given factors over a duration.
class ScaleBy : public ScaleTo {
public:
    /// Returns a new autoreleased scale by `factor` on both axes.
    static ScaleBy* create(float duration, float factor);
    /// Returns a new autoreleased scale by `factorX`, `factorY`.
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
};

} // namespace engine
