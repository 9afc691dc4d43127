/*
 * Makes the target visible on update whatever the progress value, and reverses to a Hide; it has
 * no settings to copy.
 */
#include "engine/actions/Show.h"

#include "ActionCreate.h"
#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    return finishCreate(action, true);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (Node* target = getTarget()) target->setVisible(true);
}

} // namespace engine
