/*
 * Lets a path share its node with other movers: any shift made since the last placement is added
 * to the start before the offset applies.
 */
#include "engine/actions/StackedPath.h"

#include "engine/scene/Node.h"

namespace engine {

void StackedPath::start(const Node& node) {
    m_start = node.getPosition();
    m_previous = m_start;
}

void StackedPath::place(Node& node, const Vec2& offset) {
    m_start += node.getPosition() - m_previous;
    const Vec2 position = m_start + offset;
    node.setPosition(position);
    m_previous = position;
}

} // namespace engine
