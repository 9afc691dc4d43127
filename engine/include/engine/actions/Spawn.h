#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstddef>
#include <vector>

namespace engine {

/// Runs actions at the same time; it lasts as long as its longest part. `create` refuses endless parts (null).
class Spawn : public ActionInterval {
public:
    /// Returns a new autoreleased spawn of `actions` (null entries are skipped), or null when none is left.
    static Spawn* create(const std::vector<Action*>& actions);
    /// Returns a new autoreleased spawn of the given actions; a trailing nullptr, if written, is ignored.
    template <typename... Actions> static Spawn* create(Action* first, Actions... rest) {
        return create(std::vector<Action*>{first, toAction(rest)...});
    }
    /// Returns a new autoreleased spawn of two actions.
    static Spawn* createWithTwoActions(Action* first, Action* second) { return create(first, second); }
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    /// Returns the parts.
    const std::vector<Action*>& getActions() const { return m_actions; }

protected:
    Spawn() = default;
    bool initWithActions(const std::vector<Action*>& actions);

private:
    static Action* toAction(Action* action) { return action; }
    static Action* toAction(std::nullptr_t) { return nullptr; }

    std::vector<Action*> m_actions;
    std::vector<bool> m_finished;
};

} // namespace engine
