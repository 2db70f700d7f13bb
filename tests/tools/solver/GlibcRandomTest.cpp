#include "solver/GlibcRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(std::rand());
    return out;
}

TEST(GlibcRandomTest, SequenceIsTheDefaultGeneratorsAndComesBackAfterAGuard) {
    std::srand(42);
    const std::vector<int> plain = draws(8);
    GlibcRandom::takeOver();
    std::srand(42);
    EXPECT_EQ(draws(3), std::vector<int>(plain.begin(), plain.begin() + 3));
    {
        RandomGuard guard;
        draws(100); // looking ahead
    }
    EXPECT_EQ(draws(5), std::vector<int>(plain.begin() + 3, plain.end()));
}

} // namespace
