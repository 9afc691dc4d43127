#pragma once

#include "engine/base/Types.h"

namespace engine {

class Node;

/// The start of a relative path that follows moves made by others while it runs, so parallel relative moves add up.
class StackedPath {
public:
    /// Starts the path at the node's current position.
    void start(const Node& node);
    /// Places the node at the start plus `offset`, first shifting the start by what others moved it since last time.
    void place(Node& node, const Vec2& offset);

private:
    Vec2 m_start;
    Vec2 m_previous;
};

} // namespace engine
