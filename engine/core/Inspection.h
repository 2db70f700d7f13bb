#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hx {

// What a node tells about itself to tools and tests (the driver's `tree`): named values in the
// order they were added. Each node type adds its own on top of the base node's.
class Inspection {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    void add(std::string key, Value value) { fields_.emplace_back(std::move(key), std::move(value)); }
    void add(std::string key, bool value) { add(std::move(key), Value(value)); }
    void add(std::string key, int value) { add(std::move(key), Value(static_cast<std::int64_t>(value))); }
    void add(std::string key, float value) { add(std::move(key), Value(static_cast<double>(value))); }
    void add(std::string key, const char* value) { add(std::move(key), Value(std::string(value))); }
    const std::vector<std::pair<std::string, Value>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, Value>> fields_;
};

} // namespace hx
