#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace hx {

class Node;

// A node and its subtree as the driver's `tree` shows it: each node's own description
// (Node::describe) plus its children, in sibling order. Null gives null.
nlohmann::json nodeTree(Node* root);
// Every node named `name` under `root` (its own description, no children) with its "path":
// the names from the scene down, "#i" for an unnamed node at sibling index i.
nlohmann::json findNodes(Node* root, const std::string& name);

} // namespace hx
