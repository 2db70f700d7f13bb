#pragma once

#include <cstdint>

namespace art {

// SplitMix64: tiny, and the same numbers on every platform (the standard distributions are not),
// so the art is identical on every run.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return uniform(0, 1) < p; }

private:
    std::uint64_t state_;
};

} // namespace art
