/*
 * Takes the node out of its parent on update(), passing on the cleanup flag given to create(),
 * which clone() carries over.
 */
#include "engine/actions/RemoveSelf.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->m_cleanup = cleanup;
    return finishCreate(action, true);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(m_cleanup);
}

void RemoveSelf::update(float) {
    if (Node* target = getTarget()) target->removeFromParentAndCleanup(m_cleanup);
}

} // namespace engine
