#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Runs an action over and over until stopped; each round starts where the last one's time ran out.
class RepeatForever : public Action {
public:
    /// Returns a new autoreleased endless repetition of `action`, or null when `action` is null.
    static RepeatForever* create(Action* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    /// Returns the repeated action.
    Action* getInnerAction() const { return m_inner; }
    /// Makes the loop stop at the end of its current round and wait there (true) or go on (false).
    void setResting(bool resting) { m_restWanted = resting; }
    /// Returns true while the loop waits between two rounds.
    bool isResting() const { return m_resting; }
    /// Makes the next steps only gather their time (true), to be run all at once by the first step after (false).
    void setHeld(bool held) { m_held = held; }

protected:
    RepeatForever() = default;
    bool initWithAction(Action* action);

private:
    Action* m_inner = nullptr;
    double m_innerElapsed = 0.0;
    bool m_restWanted = false;
    bool m_held = false;
    double m_owed = 0.0;
    bool m_resting = false;
};

} // namespace engine
