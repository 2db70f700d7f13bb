#include "engine/ui/NodeSearch.h"

#include <deque>

namespace hx {

Node* findByName(const Node* root, const std::string& name) {
    if (!root) return nullptr;
    std::deque<const Node*> level{root};
    while (!level.empty()) {
        const Node* node = level.front();
        level.pop_front();
        for (Node* child : node->getChildren()) {
            if (child->getName() == name) return child;
            level.push_back(child);
        }
    }
    return nullptr;
}

} // namespace hx
