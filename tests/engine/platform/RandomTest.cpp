#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> draws() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(std::rand());
    return out;
}

// A fixed seed outlasts the game's own seeding from the clock.
TEST(Random, AFixedSeedHoldsThroughClockSeeding) {
    hx::random::fixSeed(4242);
    std::vector<int> expected = draws();
    hx::random::fixSeed(4242);
    hx::random::seedFromClock();
    EXPECT_TRUE(hx::random::isFixed());
    EXPECT_EQ(draws(), expected);
}

} // namespace
