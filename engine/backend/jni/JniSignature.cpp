#include "engine/backend/jni/JniSignature.h"

#include <string_view>

namespace hx::jni {

namespace {
constexpr std::string_view kString = "Ljava/lang/String;";

// The kind at the front of `rest`, consuming it.
std::optional<Kind> takeKind(std::string_view& rest) {
    if (rest.starts_with(kString)) {
        rest.remove_prefix(kString.size());
        return Kind::Text;
    }
    if (rest.empty()) return std::nullopt;
    const char code = rest.front();
    rest.remove_prefix(1);
    switch (code) {
    case 'V': return Kind::Void;
    case 'Z': return Kind::Bool;
    case 'I': return Kind::Int;
    default: return std::nullopt;
    }
}
} // namespace

std::optional<Signature> parseSignature(const std::string& text) {
    std::string_view rest = text;
    if (!rest.starts_with('(')) return std::nullopt;
    rest.remove_prefix(1);
    Signature signature;
    while (!rest.starts_with(')')) {
        std::optional<Kind> kind = takeKind(rest);
        if (!kind || *kind == Kind::Void) return std::nullopt;
        signature.parameters.push_back(*kind);
    }
    rest.remove_prefix(1);
    std::optional<Kind> result = takeKind(rest);
    if (!result || !rest.empty()) return std::nullopt;
    signature.result = *result;
    return signature;
}

} // namespace hx::jni
