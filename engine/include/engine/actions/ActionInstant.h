#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// An action that does its work at once, on its first step.
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

} // namespace engine
