#include "engine/storage/FileFaults.h"
#include "engine/storage/SettingsStore.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using hx::SettingsStore;
namespace faults = hx::file_faults;

namespace {

// A store file holding gold = 1 and name = "ann".
std::string intactStore(const TempDir& dir) {
    std::string path = dir.file("settings.db");
    auto store = SettingsStore::open(path);
    EXPECT_TRUE(store->setInt("gold", 1));
    EXPECT_TRUE(store->setString("name", "ann"));
    return path;
}

bool listsBoth(const std::vector<SettingsStore::Entry>& entries) {
    int found = 0;
    for (const auto& entry : entries) found += entry.key == "gold" || (entry.key == "name" && entry.value == "ann");
    return found == 2;
}

// Every file operation of a session failed in turn, once or from then on: the file is never moved
// aside, a listing never leaves out a stored key, and the reopened store holds the old value or
// the new one (the new one when its write was acknowledged).
TEST(SettingsTrouble, AFailingFileOperationNeverCostsAnIntactFile) {
    LogCapture log("Settings");
    for (faults::Mode mode : {faults::Mode::Once, faults::Mode::FromThenOn}) {
        for (int n = 1;; ++n) {
            TempDir dir;
            std::string path = intactStore(dir);
            bool acknowledged = false;
            faults::failAt(n, mode);
            {
                auto store = SettingsStore::open(path);
                int gold = store->getInt("gold", -1);
                EXPECT_TRUE(gold == 1 || gold == -1) << "n = " << n;
                acknowledged = store->setInt("gold", 2);
                if (auto entries = store->readEntries()) {
                    EXPECT_TRUE(listsBoth(*entries)) << "n = " << n;
                }
                EXPECT_EQ(store->getInt("gold", -1), 2) << "n = " << n; // its own write, durable or not
            }
            bool fired = faults::fired();
            faults::clear();
            auto store = SettingsStore::open(path);
            EXPECT_FALSE(store->inMemory()) << "n = " << n;
            int gold = store->getInt("gold", -1);
            EXPECT_TRUE(gold == 2 || (gold == 1 && !acknowledged)) << "n = " << n << ", gold " << gold;
            EXPECT_EQ(store->getString("name", ""), "ann") << "n = " << n;
            EXPECT_TRUE(dir.names("settings.db.damaged-").empty()) << "n = " << n;
            if (!fired) break;
        }
    }
}

// Writes that fail are kept and retried by the next write: nothing is lost once the disk recovers.
TEST(SettingsTrouble, FailedWritesAreRetriedWithTheNextOne) {
    TempDir dir;
    std::string path = intactStore(dir);
    faults::install();
    auto store = SettingsStore::open(path);
    LogCapture log("Settings");
    faults::failAt(1, faults::Mode::FromThenOn);
    EXPECT_FALSE(store->setInt("gold", 5));
    EXPECT_FALSE(store->setString("name", "bea"));
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(store->getInt("gold", -1), 5);
    faults::clear();
    EXPECT_TRUE(store->setBool("sound", true));
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(log.countContaining("cannot write the settings file"), 1);
    store.reset();
    store = SettingsStore::open(path);
    EXPECT_EQ(store->getInt("gold", -1), 5);
    EXPECT_EQ(store->getString("name", ""), "bea");
    EXPECT_TRUE(store->getBool("sound", false));
}

// With no file descriptor free the file cannot even be opened: it stays, a listing is refused
// (never an empty one), and once descriptors are free again the store reads and writes it.
TEST(SettingsTrouble, NoFreeFileDescriptorsLeaveTheFileAlone) {
    TempDir dir;
    std::string path = intactStore(dir);
    LogCapture log("Settings");
    std::vector<int> held;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held.push_back(fd);
    auto store = SettingsStore::open(path);
    EXPECT_FALSE(store->readEntries());
    EXPECT_FALSE(store->setInt("gold", 3));
    for (int fd : held) ::close(fd);
    EXPECT_TRUE(dir.names("settings.db.damaged-").empty());
    EXPECT_EQ(store->getString("name", ""), "ann");
    EXPECT_TRUE(store->setInt("silver", 4));
    store.reset();
    store = SettingsStore::open(path);
    EXPECT_EQ(store->getInt("gold", -1), 3);
    EXPECT_EQ(store->getInt("silver", -1), 4);
}

// A folder where SQLite's -wal file goes, or a file the player may only read: not damage.
TEST(SettingsTrouble, AnUnwritableStoreIsReadAndLeftInPlace) {
    TempDir dir;
    std::string path = intactStore(dir);
    fs::create_directory(path + "-wal");
    {
        auto store = SettingsStore::open(path);
        EXPECT_FALSE(store->setInt("gold", 9));
        EXPECT_EQ(store->getInt("gold", -1), 9);
    }
    EXPECT_TRUE(dir.names("settings.db.damaged-").empty());
    fs::remove(path + "-wal");
    EXPECT_EQ(SettingsStore::open(path)->getString("name", ""), "ann");

    // Read-only for a user who does not own it (tests may run as root, who may write anything).
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        if (access(path.c_str(), W_OK) == 0) _exit(0); // the file stays writable: nothing to show
        auto store = SettingsStore::open(path);
        if (store->getInt("gold", -1) != 1 || store->getString("name", "") != "ann") _exit(11);
        if (store->setInt("gold", 7) || store->getInt("gold", -1) != 7) _exit(12);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(dir.names("settings.db.damaged-").empty());
    EXPECT_EQ(SettingsStore::open(path)->getInt("gold", -1), 1);
}

} // namespace
