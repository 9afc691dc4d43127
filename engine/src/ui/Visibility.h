#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Returns true when the node is in the running scene and neither it nor an ancestor is hidden.
inline bool shownInRunningScene(const Node* node) {
    if (!node->isRunning()) return false;
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

} // namespace engine
