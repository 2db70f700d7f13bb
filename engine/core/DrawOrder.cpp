#include "engine/core/DrawOrder.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace hx {

namespace {
void visit(Node* node, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades,
           bool includeHidden, std::vector<DrawItem>& out) {
    if (!includeHidden && !node->isVisible()) return;
    Affine world = parentWorld * node->nodeToParentTransform();
    std::uint8_t opacity = parentCascades ? static_cast<std::uint8_t>(node->getOpacity() * parentOpacity / 255)
                                          : node->getOpacity();
    bool cascades = node->isCascadeOpacityEnabled();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i], world, opacity, cascades, includeHidden, out);
    out.push_back({node, world, opacity});
    for (; i < children.size(); ++i) visit(children[i], world, opacity, cascades, includeHidden, out);
}
} // namespace

void collectDrawOrder(Node* root, bool includeHidden, std::vector<DrawItem>& out) {
    out.clear();
    if (!root) return;
    visit(root, Affine::identity(), 255, false, includeHidden, out);
    bool layered = std::any_of(out.begin(), out.end(), [](const DrawItem& i) { return i.node->getGlobalZOrder() != 0; });
    if (layered)
        std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
        });
}

} // namespace hx
