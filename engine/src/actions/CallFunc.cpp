/*
 * Calls a stored function on update(), whatever the progress; an empty function is skipped, and
 * reversing gives a copy with the same function.
 */
#include "engine/actions/CallFunc.h"

#include "ActionCreate.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    return finishCreate(action, true);
}

CallFunc* CallFunc::clone() const {
    return create(m_function);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float) {
    if (m_function) m_function();
}

} // namespace engine
