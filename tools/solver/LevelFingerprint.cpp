#include "LevelFingerprint.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void mix(std::uint64_t& hash, const std::string& bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * kFnvPrime;
    hash = (hash ^ 0xffu) * kFnvPrime; // keeps fields apart
}

std::optional<std::string> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream stream(line);
    for (std::string cell; std::getline(stream, cell, ',');) out.push_back(cell);
    return out;
}

// The row of a table (three header lines: names, types, notes) whose first cell is `id`, by
// column name; empty when there is none.
std::map<std::string, std::string> tableRow(const std::string& path, int id) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return {};
    const std::vector<std::string> names = cells(line);
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> row = cells(line);
        if (row.empty() || row[0] != std::to_string(id)) continue;
        std::map<std::string, std::string> byName;
        for (std::size_t i = 0; i < names.size() && i < row.size(); ++i) byName[names[i]] = row[i];
        return byName;
    }
    return {};
}
} // namespace

std::optional<std::string> levelFingerprint(const std::string& assets, int level) {
    auto section = tableRow(assets + "/csv/section.csv", level);
    if (section.empty()) return std::nullopt;
    auto layout = fileBytes(assets + "/" + section["levelxml"]);
    if (!layout) return std::nullopt;
    std::uint64_t hash = kFnvOffset;
    mix(hash, *layout);
    for (const char* column : {"levelxml", "bubblenum", "launchernum", "mode", "shootnum"}) mix(hash, section[column]);
    mix(hash, tableRow(assets + "/csv/speedmode.csv", level)["startspeed"]);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(hex);
}
