#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hx {

// What a node tells about itself to tools and tests (the driver's `tree`): named values in the
// order they were added. Each node type adds its own on top of the base node's.
class Inspection {
public:
    using Value = std::variant<bool, double, std::string>;

    void add(std::string key, Value value) { fields_.emplace_back(std::move(key), std::move(value)); }
    const std::vector<std::pair<std::string, Value>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, Value>> fields_;
};

} // namespace hx
