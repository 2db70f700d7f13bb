#include "engine/backend/headless/NodeJson.h"

#include "engine/core/Inspection.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace hx {

namespace {
// The node's content rectangle mapped to world units, as [x, y, w, h], so a test can tap its centre.
nlohmann::json worldBox(const Node* node) {
    const Size size = node->getContentSize();
    const Affine world = node->nodeToWorldTransform();
    const Vec2 corners[] = {world.apply({0, 0}), world.apply({size.width, 0}), world.apply({0, size.height}),
                            world.apply({size.width, size.height})};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

nlohmann::json describe(const Node* node) {
    Inspection inspection;
    node->describe(inspection);
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : inspection.fields())
        std::visit([&, k = key](const auto& v) { out[k] = v; }, value);
    out["box"] = worldBox(node);
    return out;
}

void find(Node* node, const std::string& name, const std::string& path, nlohmann::json& out) {
    const auto& children = node->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Node* child = children[i];
        std::string step = child->getName().empty() ? "#" + std::to_string(i) : child->getName();
        std::string childPath = path.empty() ? step : path + "/" + step;
        if (child->getName() == name) {
            nlohmann::json found = describe(child);
            found["path"] = childPath;
            out.push_back(std::move(found));
        }
        find(child, name, childPath, out);
    }
}
} // namespace

nlohmann::json nodeTree(Node* root) {
    if (!root) return nullptr;
    nlohmann::json out = describe(root);
    nlohmann::json children = nlohmann::json::array();
    for (Node* child : root->getChildren()) children.push_back(nodeTree(child));
    out["children"] = std::move(children);
    return out;
}

nlohmann::json findNodes(Node* root, const std::string& name) {
    nlohmann::json out = nlohmann::json::array();
    if (root) find(root, name, "", out);
    return out;
}

} // namespace hx
