#include "engine/storage/SettingsFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace hx {

namespace {
using json = nlohmann::json;

std::optional<json> entryValue(const SettingsStore::Entry& entry, std::string& error) {
    if (entry.type == "bool") return json(entry.value == "true");
    if (entry.type == "int") return json(std::strtoll(entry.value.c_str(), nullptr, 10));
    if (entry.type == "string") return json(entry.value);
    double number = std::strtod(entry.value.c_str(), nullptr);
    if (entry.type == "float" && std::isfinite(number)) return json(number);
    error = "setting '" + entry.key + "' (" + entry.type + " " + entry.value + ") has no place in the file";
    return std::nullopt;
}

std::string osError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The folder's entry for the renamed file reaches the disk too.
void syncFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::optional<SettingsStore::Value> typedValue(const std::string& key, const json& setting, std::string& error) {
    if (!setting.is_object() || !setting.contains("type") || !setting["type"].is_string() || !setting.contains("value")) {
        error = "setting '" + key + "' needs a \"type\" and a \"value\"";
        return std::nullopt;
    }
    const std::string type = setting["type"].get<std::string>();
    const json& value = setting["value"];
    if (type == "bool" && value.is_boolean()) return value.get<bool>();
    if (type == "int" && value.is_number_integer()) {
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT_MAX
                                       : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX)
            return static_cast<int>(value.get<std::int64_t>());
        error = "setting '" + key + "': " + value.dump() + " lies outside the range of an int";
        return std::nullopt;
    }
    if (type == "float" && value.is_number()) {
        double number = value.get<double>();
        if (std::fabs(number) <= FLT_MAX) return static_cast<float>(number);
        error = "setting '" + key + "': " + value.dump() + " lies outside the range of a float";
        return std::nullopt;
    }
    if (type == "string" && value.is_string()) return value.get<std::string>();
    error = "setting '" + key + "': " + value.dump() + " is not a value of type '" + type + "'";
    return std::nullopt;
}

std::optional<std::string> readText(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = osError("cannot open", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = osError("cannot read", path);
        return std::nullopt;
    }
    return text.str();
}

bool checkHeader(const json& file, std::string& error) {
    if (!file.is_object() || file.value("format", json()) != SettingsFile::kFormat) {
        error = std::string("not a settings file (no \"format\": \"") + SettingsFile::kFormat + "\")";
        return false;
    }
    const json version = file.value("version", json());
    if (!version.is_number_integer() || version.get<std::int64_t>() < 1) {
        error = "the file has no valid \"version\"";
        return false;
    }
    if (version.get<std::int64_t>() > SettingsFile::kVersion) {
        error = "the file is of version " + version.dump() + ", newer than this game reads (" +
                std::to_string(SettingsFile::kVersion) + ")";
        return false;
    }
    if (!file.contains("settings") || !file["settings"].is_object()) {
        error = "the file has no \"settings\" object";
        return false;
    }
    return true;
}
} // namespace

bool SettingsFile::write(const std::string& path, const std::vector<SettingsStore::Entry>& entries, std::string& error) {
    json settings = json::object();
    for (const auto& entry : entries) {
        auto value = entryValue(entry, error);
        if (!value) return false;
        settings[entry.key] = {{"type", entry.type}, {"value", *value}};
    }
    const json file = {{"format", kFormat}, {"version", kVersion}, {"settings", settings}};
    const std::string text = file.dump(2) + "\n";

    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = osError("cannot create", temporary);
        return false;
    }
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!written) error = osError("cannot write", temporary);
    if (::close(fd) != 0 && written) {
        error = osError("cannot write", temporary);
        written = false;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = osError("cannot rename the written file to", path);
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

std::optional<SettingsFile::Values> SettingsFile::read(const std::string& path, std::string& error) {
    auto text = readText(path, error);
    if (!text) return std::nullopt;
    const json file = json::parse(*text, nullptr, false);
    if (file.is_discarded()) {
        error = "the file is not whole JSON (damaged or cut short)";
        return std::nullopt;
    }
    if (!checkHeader(file, error)) return std::nullopt;
    Values values;
    for (const auto& [key, setting] : file["settings"].items()) {
        auto value = typedValue(key, setting, error);
        if (!value) return std::nullopt;
        values.emplace_back(key, std::move(*value));
    }
    return values;
}

} // namespace hx
