#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    /// Returns a new autoreleased repetition of `action` `times` times, or null when `action` is null or endless.
    static Repeat* create(Action* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;

    /// Returns the repeated action.
    Action* getInnerAction() const { return m_inner; }

protected:
    Repeat() = default;
    bool initWithAction(Action* action, unsigned int times);

private:
    Action* m_inner = nullptr;
    unsigned int m_times = 1;
    unsigned int m_completed = 0;
};

} // namespace engine
