#pragma once

namespace engine {

class Node;

/// Returns the node's rotation in the screen plane, or about the vertical axis when `verticalAxis`.
float readRotation(const Node& node, bool verticalAxis);
/// Sets the node's rotation in the screen plane, or about the vertical axis when `verticalAxis`.
void writeRotation(Node& node, bool verticalAxis, float degrees);

} // namespace engine
