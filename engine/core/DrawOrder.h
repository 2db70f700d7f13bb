#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace hx {

class Node;

struct DrawItem {
    Node* node;
    Affine world;         // local to world coordinates
    std::uint8_t opacity; // displayed opacity
};

// The nodes of `root`'s tree in drawing order: children with a negative local z, then the node,
// then the others, the whole list then stably ordered by global z. Hidden subtrees are left out
// unless `includeHidden` (input order still counts them, as their listeners still listen).
void collectDrawOrder(Node* root, bool includeHidden, std::vector<DrawItem>& out);

} // namespace hx
