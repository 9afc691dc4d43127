#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

/// Runs actions one after another; the time one part overruns flows into the next, so the whole lasts exactly
/// the sum of its parts. An endless part (RepeatForever) would never hand over, so `create` refuses it (null).
class Sequence : public ActionInterval {
public:
    /// Returns a new autoreleased sequence of `actions` (null entries are skipped), or null when none is left.
    static Sequence* create(const std::vector<Action*>& actions);
    /// Returns a new autoreleased sequence of the given actions; a trailing nullptr, if written, is ignored.
    template <typename... Actions> static Sequence* create(Action* first, Actions... rest) {
        return create(std::vector<Action*>{first, toAction(rest)...});
    }
    /// Returns a new autoreleased sequence of two actions.
    static Sequence* createWithTwoActions(Action* first, Action* second) { return create(first, second); }
    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    /// Returns the parts in order.
    const std::vector<Action*>& getActions() const { return m_actions; }

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<Action*>& actions);

private:
    static Action* toAction(Action* action) { return action; }
    static Action* toAction(std::nullptr_t) { return nullptr; }

    std::vector<Action*> m_actions;
    std::vector<double> m_ends; // cumulative end time of each part
    size_t m_current = 0;
    bool m_currentStarted = false;
};

} // namespace engine
