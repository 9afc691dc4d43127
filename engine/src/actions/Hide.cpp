/*
 * Makes the node invisible on update(), whatever the progress; the reverse is a Show, which is why
 * reverse() returns the shared ActionInstant type.
 */
#include "engine/actions/Hide.h"

#include "ActionCreate.h"
#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    return finishCreate(action, true);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (Node* target = getTarget()) target->setVisible(false);
}

} // namespace engine
