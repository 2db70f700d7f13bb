#pragma once

#include "engine/core/Node.h"

#include <string>

namespace hx {

// The first node named `name` below `root` (not `root` itself), searching level by level so the
// shallowest one wins and, within a level, sibling order decides. Null when there is none.
Node* findByName(const Node* root, const std::string& name);

template <class T>
T* findByName(const Node* root, const std::string& name) {
    return dynamic_cast<T*>(findByName(root, name));
}

} // namespace hx
