#include "ChildOrder.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void sortIntoDrawOrder(std::vector<Node*>& children) {
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
}

void forEachInDrawOrder(Node* root, const std::function<void(Node*)>& visit) {
    if (!root) return;
    const std::vector<Node*> children = root->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) forEachInDrawOrder(children[i], visit);
    visit(root);
    for (; i < children.size(); ++i) forEachInDrawOrder(children[i], visit);
}

} // namespace engine
