#pragma once

#include <functional>
#include <vector>

namespace engine {

class Node;

/// Sorts `children` (given in order of addition) into drawing order: ascending local z, ties kept in order.
void sortIntoDrawOrder(std::vector<Node*>& children);

/// Calls `visit` for `root` and its visible and hidden descendants in drawing order (children with negative z
/// before their parent), the order in which they would appear on screen from bottom to top.
void forEachInDrawOrder(Node* root, const std::function<void(Node*)>& visit);

/// Like `forEachInDrawOrder`, but leaves out hidden nodes and everything below them: what does not draw.
void forEachDrawnInDrawOrder(Node* root, const std::function<void(Node*)>& visit);

} // namespace engine
