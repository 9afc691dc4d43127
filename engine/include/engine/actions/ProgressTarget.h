#pragma once

namespace engine {

/// Implemented by nodes that show a percentage (progress timers) so progress actions can drive them.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    /// Sets the shown percentage (0 to 100).
    virtual void setPercentage(float percentage) = 0;
    /// Returns the shown percentage.
    virtual float getPercentage() const = 0;
};

} // namespace engine
