#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hx::jni {

// The value kinds that cross the bridge, as a method signature spells them.
enum class Kind { Void, Bool, Int, Text };

struct Signature {
    std::vector<Kind> parameters;
    Kind result = Kind::Void;
};

// "(Ljava/lang/String;)Z" → {Text} → Bool. Nothing for a malformed signature or one with a
// type the bridge does not carry (arrays, other objects, long, …).
std::optional<Signature> parseSignature(const std::string& signature);

} // namespace hx::jni
