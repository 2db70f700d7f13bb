#pragma once

namespace hx::random {

// Seeds the C random generator with `seed` for the rest of the session (a test driver's seed).
void fixSeed(unsigned seed);
// Seeds it from the clock, unless a seed was fixed: then the fixed sequence goes on.
void seedFromClock();
bool isFixed();

} // namespace hx::random
