/*
 * Checks that setInts() stores a group of integers as a unit, by making file operations fail and
 * reopening the store to see what reached the disk. The fault switches are process-wide, so the
 * tests that arm them also clear them before they reopen the file.
 */
#include "engine/storage/FileFaults.h"
#include "engine/storage/SettingsStore.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using hx::SettingsStore;
namespace faults = hx::file_faults;

namespace {

TEST(SettingsBatch, SeveralIntegersAreStoredTogether) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    {
        auto store = SettingsStore::open(path);
        ASSERT_TRUE(store->setString("name", "ann"));
        EXPECT_TRUE(store->setInts({{"gold", 550}, {"chest", 2}}));
        EXPECT_EQ(store->getInt("gold", -1), 550);
    }
    auto store = SettingsStore::open(path);
    EXPECT_EQ(store->getInt("gold", -1), 550);
    EXPECT_EQ(store->getInt("chest", -1), 2);
    EXPECT_EQ(store->getString("name", ""), "ann");
}

// Every file operation of the write failed in turn, once or from then on: the reopened store
// holds both old values or both new ones, and the new ones when the write was acknowledged.
TEST(SettingsBatch, AFailingFileOperationNeverStoresHalfOfTheValues) {
    LogCapture log("Settings");
    for (faults::Mode mode : {faults::Mode::Once, faults::Mode::FromThenOn}) {
        // No upper bound is needed: once n passes the number of file operations, the failure no
        // longer fires and the loop breaks.
        for (int n = 1;; ++n) {
            TempDir dir;
            const std::string path = dir.file("settings.db");
            // Written and closed by the end of the statement, before the fault is armed, so the
            // old values are in the file.
            SettingsStore::open(path)->setInts({{"gold", 500}, {"chest", 1}});
            bool acknowledged = false;
            {
                auto store = SettingsStore::open(path);
                faults::failAt(n, mode);
                acknowledged = store->setInts({{"gold", 550}, {"chest", 2}});
                // The open store shows the new value even when the write failed.
                EXPECT_EQ(store->getInt("gold", -1), 550) << "n = " << n;
            }
            // Read after the scope has closed the store, so operations done on closing count too,
            // and before clear().
            const bool fired = faults::fired();
            faults::clear();
            auto store = SettingsStore::open(path);
            const int gold = store->getInt("gold", -1);
            const int chest = store->getInt("chest", -1);
            // New values without an acknowledgement are allowed: an operation can fail after the
            // data is already stored.
            EXPECT_TRUE((gold == 500 && chest == 1 && !acknowledged) || (gold == 550 && chest == 2))
                << "n = " << n << ": gold " << gold << ", chest " << chest;
            if (!fired) break;
        }
    }
}

// A batch that could not reach the file is retried whole by the next write.
TEST(SettingsBatch, AFailedBatchIsWrittenWithTheNextWrite) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    faults::install();
    auto store = SettingsStore::open(path);
    ASSERT_TRUE(store->setInt("gold", 500));
    LogCapture log("Settings");
    faults::failAt(1, faults::Mode::FromThenOn);
    EXPECT_FALSE(store->setInts({{"gold", 550}, {"chest", 2}}));
    faults::clear();
    EXPECT_TRUE(store->setBool("sound", true));
    // Closed first, so that the values below come from the file.
    store.reset();
    store = SettingsStore::open(path);
    EXPECT_EQ(store->getInt("gold", -1), 550);
    EXPECT_EQ(store->getInt("chest", -1), 2);
}

} // namespace
