#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>

namespace hx::device {

namespace {
std::string& overridden() {
    static auto* code = new std::string();
    return *code;
}

// The desktop's locale ("zh_TW.UTF-8"), or "" when unset or C/POSIX.
std::string locale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string name = value;
        if (name != "C" && name.rfind("C.", 0) != 0 && name != "POSIX") return name;
    }
    return {};
}

// The letters of `text` from `start`, at most `limit` of them, in the case `convert` gives.
std::string letters(const std::string& text, std::size_t start, std::size_t limit, int (*convert)(int)) {
    std::string code;
    for (std::size_t i = start; i < text.size() && code.size() < limit; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalpha(c)) break;
        code += static_cast<char>(convert(c));
    }
    return code;
}
} // namespace

std::string language() {
    if (!overridden().empty()) return overridden();
    std::string code = letters(locale(), 0, 3, std::tolower);
    return code.size() >= 2 ? code : "en";
}

std::string country() {
    std::string name = locale();
    auto underscore = name.find('_');
    std::string code = underscore == std::string::npos ? std::string() : letters(name, underscore + 1, 2, std::toupper);
    return code.size() == 2 ? code : "US";
}

void overrideLanguage(std::string code) { overridden() = std::move(code); }

} // namespace hx::device
