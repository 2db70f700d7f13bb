#pragma once

#include "data/swCsvMgr.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace datatest {

// The ".dat" form of `text`: the count, then each byte as the low byte of a 16-bit unit.
inline std::string datBytes(std::string_view text, std::int32_t count, std::uint8_t high = 0) {
    std::string out;
    auto raw = static_cast<std::uint32_t>(count);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((raw >> (8 * i)) & 0xFF));
    for (char c : text) {
        out.push_back(c);
        out.push_back(static_cast<char>(high));
    }
    return out;
}

inline std::string datBytes(std::string_view text) {
    return datBytes(text, static_cast<std::int32_t>(text.size()));
}

// Base of the table tests: every test builds its own manager (from a resource root it chooses)
// and leaves none behind; the resource root is put back afterwards.
class CsvFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = hx::Files::instance().resourceRoot();
        swCsvMgr::ResetInstance();
    }
    void TearDown() override {
        swCsvMgr::ResetInstance();
        hx::Files::instance().setResourceRoot(savedRoot_);
    }

    // A new manager, loaded from `root`.
    static swCsvMgr& loadFrom(const std::string& root) {
        hx::Files::instance().setResourceRoot(root);
        swCsvMgr::ResetInstance();
        return *swCsvMgr::CreateInstance();
    }

    static std::string fixtureRoot() { return std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures"; }

private:
    std::string savedRoot_;
};

} // namespace datatest
