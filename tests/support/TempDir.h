#pragma once

#include <string>
#include <string_view>
#include <vector>

// A fresh folder under the system's temporary folder, of its own for each object (and process),
// removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` inside the folder (nothing is made).
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes `bytes` exactly as given to `relative` (folders are made as needed).
    void write(const std::string& relative, std::string_view bytes) const;
    // The names in the folder that start with `prefix`, sorted.
    std::vector<std::string> names(const std::string& prefix) const;

private:
    std::string path_;
};
