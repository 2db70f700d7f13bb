#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>

namespace hx::device {

namespace {
std::string& overridden() {
    static auto* code = new std::string();
    return *code;
}
} // namespace

std::string language() {
    if (!overridden().empty()) return overridden();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string code;
        for (const char* c = value; *c && std::isalpha(static_cast<unsigned char>(*c)) && code.size() < 3; ++c)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        if (code.size() >= 2 && code != "c" && code != "posix") return code;
    }
    return "en";
}

void overrideLanguage(std::string code) { overridden() = std::move(code); }

} // namespace hx::device
