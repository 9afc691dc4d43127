#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

/// Calls a function when reached.
class CallFunc : public ActionInstant {
public:
    /// Returns a new autoreleased call of `function`.
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

protected:
    CallFunc() = default;

private:
    std::function<void()> m_function;
};

} // namespace engine
