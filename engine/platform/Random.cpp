#include "engine/platform/Random.h"

#include <cstdlib>
#include <ctime>

namespace hx::random {

namespace {
bool fixed = false;
}

void fixSeed(unsigned seed) {
    std::srand(seed);
    fixed = true;
}

void seedFromClock() {
    if (!fixed) std::srand(static_cast<unsigned>(std::time(nullptr)));
}

bool isFixed() { return fixed; }

} // namespace hx::random
