#include "data/CsvParse.h"

#include <cstdlib>

namespace {

std::vector<std::string>& scratch() {
    static auto* pieces = new std::vector<std::string>();
    return *pieces;
}

// Splits into the scratch list, which is emptied first so that empty text gives no pieces.
std::vector<std::string>& splitToScratch(std::string_view text, std::string_view sep) {
    auto& pieces = scratch();
    pieces.clear();
    SplitString(text, sep, pieces);
    return pieces;
}

float component(const std::vector<std::string>& pieces, std::size_t i) {
    return i < pieces.size() ? StringToFloat(pieces[i]) : 0.0f;
}

} // namespace

int StringToInt(const std::string& text) { return std::atoi(text.c_str()); }

float StringToFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

void SplitString(std::string_view text, std::string_view sep, std::vector<std::string>& out) {
    if (text.empty()) return;
    out.clear();
    if (sep.empty()) {
        out.emplace_back(text);
        return;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

void StringToStringVec(std::string_view text, std::string_view sep, std::vector<std::string>& out) {
    out.clear();
    SplitString(text, sep, out);
}

void StringToIntVec(std::string_view text, std::string_view sep, std::vector<int>* out) {
    if (out) StringToIntVec(text, sep, *out);
}

void StringToIntVec(std::string_view text, std::string_view sep, std::vector<int>& out) {
    out.clear();
    for (const auto& piece : splitToScratch(text, sep)) out.push_back(StringToInt(piece));
}

void StringToFloatVec(std::string_view text, std::string_view sep, std::vector<float>& out) {
    out.clear();
    for (const auto& piece : splitToScratch(text, sep)) out.push_back(StringToFloat(piece));
}

void StringToVec2(std::string_view text, hx::Vec2& point) {
    const auto& pieces = splitToScratch(text, "|");
    point = {component(pieces, 0), component(pieces, 1)};
}

void StringToVec3(std::string_view text, Vec3& vector) {
    const auto& pieces = splitToScratch(text, "|");
    vector = {component(pieces, 0), component(pieces, 1), component(pieces, 2)};
}
