// Any bytes as one configuration table, through the real loader: the first byte picks the
// table and its form (".csv" text or ".dat" units), the rest is the file. The manager is rebuilt
// for every input, so no input leaves rows behind for the next; the other tables hold only their
// three header lines.
#include "data/swCsvMgr.h"
#include "engine/platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeadersOnly = "id\nint\nnote\n";

// A resource root of its own under the temp folder, removed when the fuzzer exits.
class TableRoot {
public:
    TableRoot() {
        std::string pattern = (fs::temp_directory_path() / "hexpop-csv-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        fs::create_directories(root_ / "csv");
        hx::Files::instance().setResourceRoot(root_.string());
    }
    ~TableRoot() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The loader reads "<name>.csv" unless it is empty, and then "<name>.dat".
    void setTable(const std::string& name, std::string_view csv, std::string_view dat) const {
        write(name + ".csv", csv);
        write(name + ".dat", dat);
    }

private:
    // A new file each time: a file truncated and rewritten is flushed to disk on close (ext4),
    // which made the fuzzer ten times slower.
    void write(const std::string& file, std::string_view bytes) const {
        const fs::path path = root_ / "csv" / file;
        std::error_code ec;
        fs::remove(path, ec);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path root_;
};

const TableRoot& tableRoot() {
    static const TableRoot root;
    return root;
}

const std::vector<std::string>& tableNames() {
    static const std::vector<std::string> names = swCsvMgr::CreateInstance()->GetCsvNames();
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tableRoot();
    for (const auto& name : tableNames()) tableRoot().setTable(name, kHeadersOnly, {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string& name = tableNames()[data[0] % tableNames().size()];
    const bool dat = data[0] / tableNames().size() % 2 == 1;
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

    tableRoot().setTable(name, dat ? std::string_view() : file, dat ? file : std::string_view());
    swCsvMgr::ResetInstance();
    swCsvMgr::CreateInstance();
    tableRoot().setTable(name, kHeadersOnly, {});
    return 0;
}
