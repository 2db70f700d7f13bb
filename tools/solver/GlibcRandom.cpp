#include "GlibcRandom.h"

#include <cstdlib>
#include <cstring>

namespace {
// The live state, and a spare one to stand in while the live one is rewritten: setstate()
// records where the generator stood in the state it leaves, and reads it back from the one it
// enters.
alignas(4) GlibcRandom::State live;
alignas(4) GlibcRandom::State spare;
} // namespace

void GlibcRandom::takeOver() {
    initstate(1, spare.data(), spare.size());
    initstate(1, live.data(), live.size());
}

GlibcRandom::State GlibcRandom::save() {
    setstate(live.data());
    return live;
}

void GlibcRandom::restore(const State& state) {
    setstate(spare.data());
    std::memcpy(live.data(), state.data(), live.size());
    setstate(live.data());
}
