#include "ChildOrder.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void sortIntoDrawOrder(std::vector<Node*>& children) {
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
}

namespace {
void walk(Node* root, bool drawnOnly, const std::function<void(Node*)>& visit) {
    if (!root || (drawnOnly && !root->isVisible())) return;
    const std::vector<Node*> children = root->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        walk(children[i], drawnOnly, visit);
    visit(root);
    for (; i < children.size(); ++i)
        walk(children[i], drawnOnly, visit);
}
} // namespace

void forEachInDrawOrder(Node* root, const std::function<void(Node*)>& visit) {
    walk(root, false, visit);
}

void forEachDrawnInDrawOrder(Node* root, const std::function<void(Node*)>& visit) {
    walk(root, true, visit);
}

} // namespace engine
