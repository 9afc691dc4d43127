#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs an inner interval action with its progress reshaped by an easing curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override = 0;

    /// Returns the eased action.
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    ActionEase() = default;
    /// Wraps `action`; fails when it is null.
    bool initWithAction(ActionInterval* action);
    /// Returns the eased progress for `t`.
    virtual float ease(float t) const = 0;

private:
    ActionInterval* m_inner = nullptr;
};

} // namespace engine
